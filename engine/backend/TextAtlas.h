#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextAnchor.h"

namespace engine::backend {

// Glyphs of DejaVu Sans Bold rendered by SDL_ttf on demand into one texture, and the layout of
// UI text with them: word wrap to the rectangle's width, alignment, line spacing. The texture
// goes to the graphics device as any other, so new glyphs upload only their rows.
class TextAtlas {
public:
    static constexpr int kSize = 2048;

    struct Opened {
        std::unique_ptr<TextAtlas> atlas;
        std::string error;
    };
    // The font is looked up through fontconfig, then at Debian's path for fonts-dejavu-core.
    static Opened Open();
    // Empty, with what to install in `error`, when the font is not on this machine.
    static std::filesystem::path FindFont(std::string& error);

    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    struct Quad {
        Rect screen;  // pixels, y up
        Rect uv;
    };
    // The glyph quads of `utf8` laid out in `area` (screen pixels, y up) at `pixelSize` pixels
    // per line of type. Lines break at spaces to fit the width and at "\n"; a word wider than
    // the area runs over it. Applies the texture when glyphs were added.
    std::vector<Quad> Layout(std::string_view utf8, Rect area, TextAnchor alignment, int pixelSize,
                             float lineSpacing);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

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

    TextAtlas() = default;
    const Glyph& GlyphFor(uint32_t codepoint, int pixelSize);
    bool Place(int width, int height, int& x, int& y);
    void Reset();

    bool ttfStarted_ = false;
    std::unique_ptr<TTF_Font, CloseFont> font_;
    int fontPixelSize_ = 0;
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    // Shelf packing: rows of glyphs from the bottom of the texture up.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine::backend
