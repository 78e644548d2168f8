#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label over the element's rectangle, in UTF-8. The rectangle is the text's box: the
// renderer wraps and shrinks the text to stay inside it. Glyphs come from the renderer's font,
// so the label adds no triangles of its own.
class Text : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    std::string text;
    // Canvas units per line of type.
    int fontSize = 14;
    // The smallest size the text shrinks to when it does not fit its box at fontSize; 0 (or a
    // size above fontSize) keeps it at fontSize.
    int minFontSize = 0;
    // How many lines the words may wrap to; 0 for as many as the box holds.
    int maxLines = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Multiplies the height of a line.
    float lineSpacing = 1.0f;
    // An ink ring around every glyph, drawn under the text. The width counts as a stroke
    // across the glyph's edge does: half of it shows outside the glyph. 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();
    // Bold or regular DejaVu Sans.
    bool bold = true;
    // A line under each line of text, in its colour, where the font puts its underline.
    bool underline = false;

    void PopulateMesh(std::vector<UIVertex>& /*triangles*/) const override {}
};

}  // namespace engine
