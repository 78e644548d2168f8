#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/TextLayout.h"
#include "engine/backend/TextStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine::backend {

// Glyphs of DejaVu Sans, bold or regular, rendered by SDL_ttf on demand into one texture, and the
// layout of UI text with them: word wrap to the box's width, shrinking to fit it, alignment, line
// spacing, an outline ring. The texture goes to the graphics device as any other, so new glyphs
// upload only their rows. It needs no window: measuring works wherever SDL_ttf does.
class TextAtlas {
public:
    static constexpr int kSize = 2048;

    struct Opened {
        std::unique_ptr<TextAtlas> atlas;
        std::string error;
    };
    // Both weights of the font shipped in assets/fonts.
    static Opened Open();
    // Empty, with what is missing in `error`, when the assets lack the weight.
    static std::filesystem::path FindFont(bool bold, std::string& error);

    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // `utf8` laid out in a box of `box` pixels. Lines break at spaces to fit the width (not
    // at all when the style allows one line) and at "\n"; the size steps down from the style's
    // to its least until the text fits the box, outline included. What fits at none of them is
    // set at the least and runs over the box. Applies the texture when glyphs were added.
    TextLayout Layout(std::string_view utf8, Vector2 box, const TextStyle& style);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Counts the times the full texture started afresh: quads of layouts made before hold
    // texture coordinates of glyphs it no longer has.
    uint64_t generation() const { return generation_; }

private:
    struct Glyph {
        Rect uv;
        // The inked box, from the glyph cell's top-left corner, in pixels.
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    struct CloseFont {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    struct Line {
        size_t begin = 0;
        size_t end = 0;
        int width = 0;
    };

    TextAtlas() = default;
    TTF_Font* font() const { return fonts_[bold_ ? 1 : 0].get(); }
    void SetFont(bool bold, int pixelSize);
    // Sizes stay below it (kMaxPixelSize), so cache keys of the two weights never meet.
    uint64_t WeightBit() const { return bold_ ? uint64_t{1} << 44 : 0; }
    // At the current size.
    int Advance(uint32_t codepoint);
    int Kerning(uint32_t previous, uint32_t codepoint);
    std::vector<Line> BreakLines(const std::vector<uint32_t>& text, float width, bool wrap);
    void PlaceQuads(const std::vector<uint32_t>& text, const std::vector<Line>& lines, Vector2 box,
                    const TextStyle& style, TextLayout& layout);
    // The glyph at the current size; with an outline, the ring of that reach around it. Past the
    // last code point, the underline bar: a space drawn underlined, where the font puts the line.
    const Glyph& GlyphFor(uint32_t codepoint, int outline);
    bool Place(int width, int height, int& x, int& y);
    void Reset();

    bool ttfStarted_ = false;
    // Regular, then bold; the one in use is bold_ at fontPixelSize_.
    std::unique_ptr<TTF_Font, CloseFont> fonts_[2];
    int fontPixelSizes_[2] = {0, 0};
    bool bold_ = true;
    int fontPixelSize_ = 0;
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    // Advances by weight, size and code point, so that measuring renders nothing.
    std::unordered_map<uint64_t, int> advances_;
    uint64_t generation_ = 0;
    // Shelf packing: rows of glyphs from the bottom of the texture up.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine::backend
