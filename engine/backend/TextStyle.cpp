/*
 * Converts a label's settings from canvas units to whole pixels; without a minimum font size, the
 * least size equals the full one, which turns shrinking off.
 */
#include "engine/backend/TextStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace engine::backend {

TextStyle TextStyle::Of(const Text& text, float scale) {
    auto pixels = [scale](float units) { return static_cast<int>(std::lround(units * scale)); };
    TextStyle style;
    style.pixelSize = pixels(static_cast<float>(text.fontSize));
    style.minPixelSize =
        text.minFontSize > 0
            ? std::min(pixels(static_cast<float>(text.minFontSize)), style.pixelSize)
            : style.pixelSize;
    style.maxLines = std::max(0, text.maxLines);
    style.alignment = text.alignment;
    style.lineSpacing = text.lineSpacing;
    style.bold = text.bold;
    style.underline = text.underline;
    // Half the width reaches outside: 3 units at scale 2 give 3 pixels, and a thin visible outline
    // still gets 1.
    if (text.outlineWidth > 0 && text.outlineColor.a > 0)
        style.outline = std::max(1, pixels(text.outlineWidth * 0.5f));
    return style;
}

}  // namespace engine::backend
