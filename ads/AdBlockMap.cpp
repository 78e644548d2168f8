/*
 * Stores the blocks in a vector and finds them through a separate table of positions with linear
 * probing. The table is at most half full, so a probe always ends at a free slot, and since no
 * method removes a single block, that slot proves the id absent.
 */
#include "ads/AdBlockMap.h"

#include <functional>
#include <utility>

namespace AdsModule {

namespace {

constexpr size_t kFirstSlotCount = 16;

size_t HashOf(std::string_view adUnitId) {
    return std::hash<std::string_view>{}(adUnitId);
}

// The slot index uses the low bits, so the high ones tell apart ids that collide there. With a
// 32-bit size_t the tag is 0 and the string comparison decides.
uint32_t Tag(size_t hash) {
    return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
}

}  // namespace

size_t AdBlockMap::SlotOf(std::string_view adUnitId, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == 0 ||
            (slot.hash == tag && blocks_[slot.position - 1].AdUnitId == adUnitId))
            return at;
    }
}

void AdBlockMap::Rehash(size_t slotCount) {
    slots_.assign(slotCount, Slot{});
    for (size_t position = 0; position < blocks_.size(); ++position) {
        const size_t hash = HashOf(blocks_[position].AdUnitId);
        slots_[SlotOf(blocks_[position].AdUnitId, hash)] =
            Slot{static_cast<uint32_t>(position + 1), Tag(hash)};
    }
}

bool AdBlockMap::Add(AdBlock block) {
    // Growing comes before the probe because Rehash moves the slots. With 16 slots the 9th block
    // gives 2 * 9 = 18, so the table doubles to 32.
    if (2 * (blocks_.size() + 1) > slots_.size())
        Rehash(slots_.empty() ? kFirstSlotCount : 2 * slots_.size());
    const size_t hash = HashOf(block.AdUnitId);
    const size_t at = SlotOf(block.AdUnitId, hash);
    if (slots_[at].position != 0)
        return false;
    blocks_.push_back(std::move(block));
    slots_[at] = Slot{static_cast<uint32_t>(blocks_.size()), Tag(hash)};
    return true;
}

const AdBlock* AdBlockMap::Find(std::string_view adUnitId) const {
    if (slots_.empty())
        return nullptr;
    const uint32_t position = slots_[SlotOf(adUnitId, HashOf(adUnitId))].position;
    return position == 0 ? nullptr : &blocks_[position - 1];
}

void AdBlockMap::reserve(size_t count) {
    blocks_.reserve(count);
    size_t slotCount = kFirstSlotCount;
    // A count of 20 steps through 16 and 32 to 64, the first size not below 40.
    while (slotCount < 2 * count)
        slotCount *= 2;
    if (slotCount > slots_.size())
        Rehash(slotCount);
}

}  // namespace AdsModule
