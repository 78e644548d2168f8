#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/TextLayout.h"
#include "engine/backend/TextStyle.h"
#include "engine/math/Vector2.h"

namespace engine::backend {

class TextAtlas;

// Layouts of the texts drawn lately, so that a text is laid out again only when its string,
// style or box size changes, not every frame. A layout that went unused for a whole frame is
// let go.
class TextLayoutCache {
public:
    explicit TextLayoutCache(TextAtlas& atlas) : atlas_(atlas) {}

    const TextLayout& Get(std::string_view utf8, Vector2 box, const TextStyle& style);
    // Lets go of what was not asked for since the last call.
    void EndFrame();

    size_t size() const { return entries_.size(); }
    // How many times it has asked the atlas for a layout: steady frames add none.
    uint64_t layoutsMade() const { return layoutsMade_; }

private:
    struct Entry {
        Vector2 box;
        TextStyle style;
        TextLayout layout;
        uint64_t generation = 0;
        uint64_t frame = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const;
    };

    TextAtlas& atlas_;
    // By text; the few of one text that differ in box or style share its bucket.
    std::unordered_multimap<std::string, Entry, Hash, std::equal_to<>> entries_;
    uint64_t frame_ = 0;
    uint64_t layoutsMade_ = 0;
};

}  // namespace engine::backend
