#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label over the element's rectangle, in UTF-8. Glyphs come from the renderer's font,
// so the label adds no triangles of its own.
class Text : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    std::string text;
    // Canvas units per line of type.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Multiplies the height of a line.
    float lineSpacing = 1.0f;

    void PopulateMesh(std::vector<UIVertex>& /*triangles*/) const override {}
};

}  // namespace engine
