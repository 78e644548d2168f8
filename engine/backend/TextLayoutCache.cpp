/*
 * Keeps finished layouts by text, box and style: Get reuses one while the atlas's generation
 * stands, and EndFrame drops those not asked for in the frame it closes, which ends the references
 * Get gave to them.
 */
#include "engine/backend/TextLayoutCache.h"

#include <functional>

#include "engine/backend/TextAtlas.h"

namespace engine::backend {

size_t TextLayoutCache::Hash::operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
}

const TextLayout& TextLayoutCache::Get(std::string_view utf8, Vector2 box, const TextStyle& style) {
    auto [first, last] = entries_.equal_range(utf8);
    Entry* entry = nullptr;
    for (auto it = first; it != last; ++it)
        if (it->second.box == box && it->second.style == style) {
            entry = &it->second;
            break;
        }
    if (!entry)
        entry = &entries_.emplace(std::string(utf8), Entry{box, style, {}, 0, 0})->second;
    // A fresh entry's generation is 0, before any of the atlas's.
    if (entry->generation != atlas_.generation()) {
        entry->layout = atlas_.Layout(utf8, box, style);
        // Read after Layout, which may itself raise the generation; the earlier number would force
        // another layout on the next Get.
        entry->generation = atlas_.generation();
        ++layoutsMade_;
    }
    entry->frame = frame_;
    return entry->layout;
}

void TextLayoutCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.frame == frame_ ? std::next(it) : entries_.erase(it);
    ++frame_;
}

}  // namespace engine::backend
