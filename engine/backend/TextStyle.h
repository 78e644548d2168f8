#pragma once

#include "engine/ui/TextAnchor.h"

namespace engine {
class Text;
}

namespace engine::backend {

// How a text is laid out in its box, in screen pixels.
struct TextStyle {
    // Pixels per line of type, and the least the text shrinks to when it does not fit.
    int pixelSize = 16;
    int minPixelSize = 16;
    // 0: as many lines as the box holds.
    int maxLines = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    // The ink ring's reach outside each glyph.
    int outline = 0;
    bool bold = true;
    bool underline = false;

    // A label's style where one canvas unit is `scale` pixels.
    static TextStyle Of(const Text& text, float scale);

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine::backend
