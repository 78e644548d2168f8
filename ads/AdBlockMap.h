#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBlock.h"

namespace AdsModule {

// Blocks keyed by ad unit id, enumerated in the order they were added. Adding and finding take
// constant time, so a rotation reply of many blocks costs time in proportion to its length.
class AdBlockMap {
public:
    // False, and the map unchanged, when the ad unit id is already there: the first kept stays.
    bool Add(AdBlock block);
    const AdBlock* Find(std::string_view adUnitId) const;
    bool Contains(std::string_view adUnitId) const { return Find(adUnitId) != nullptr; }

    size_t size() const { return blocks_.size(); }
    bool empty() const { return blocks_.empty(); }
    void reserve(size_t count);
    std::vector<AdBlock>::const_iterator begin() const { return blocks_.begin(); }
    std::vector<AdBlock>::const_iterator end() const { return blocks_.end(); }

private:
    // Open addressing over positions in blocks_: copying the map copies two flat arrays, and a
    // lookup reads a block only when a slot's hash matches.
    struct Slot {
        uint32_t position = 0;  // 0 is free, else the block's position + 1
        uint32_t hash = 0;      // the high bits of the ad unit id's hash
    };
    // The slot holding the ad unit id, or the free slot where it would go.
    size_t SlotOf(std::string_view adUnitId, size_t hash) const;
    void Rehash(size_t slotCount);

    std::vector<AdBlock> blocks_;
    // A power of two in size, and at least twice the number of blocks.
    std::vector<Slot> slots_;
};

}  // namespace AdsModule
