/*
 * Draws glyphs into one shared texture when they are first needed and lays text out as quads that
 * refer to it. Open finds the font and creates the empty atlas. Layout sets the font size, breaks
 * the text into lines, places them in the area and uploads the texture if glyphs were added.
 * GlyphFor caches each glyph by size and code point, and Place packs them in rows. When the
 * texture is full, Reset empties texture, cache and rows together, so earlier quads lose their
 * glyphs.
 */
#include "engine/backend/TextAtlas.h"

#include <fontconfig/fontconfig.h>

#include <SDL2/SDL.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"

namespace engine::backend {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kPadding = 1;
// Sizes are clamped so that one glyph always fits the texture.
constexpr int kMaxPixelSize = 256;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Malformed sequences read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    // One entry per byte is the most that can come out.
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT moves i past at least one byte even on bad input, so the loop ends, and it
        // reports the error as a negative c.
        U8_NEXT(bytes, i, length, c);
        out.push_back(c < 0 ? 0xFFFDu : static_cast<uint32_t>(c));
    }
    return out;
}

}  // namespace

std::filesystem::path TextAtlas::FindFont(std::string& error) {
    std::filesystem::path found;
    // If fontconfig does not start, the search goes on with the fixed path below.
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // Fontconfig answers with some other font when DejaVu is missing; that one will not do.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == kFamily)
            found = reinterpret_cast<const char*>(file);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        // This one look-up is all the game asks of fontconfig: its caches go with it.
        FcFini();
    }
    // Taking an error code keeps the check from throwing; an unreadable path just counts as
    // missing.
    std::error_code ignored;
    if (found.empty() && std::filesystem::is_regular_file(kDebianPath, ignored))
        found = kDebianPath;
    if (found.empty())
        error =
            "the font DejaVu Sans Bold is not installed (Debian: apt-get install "
            "fonts-dejavu-core)";
    return found;
}

TextAtlas::Opened TextAtlas::Open() {
    std::string error;
    const std::filesystem::path path = FindFont(error);
    if (path.empty())
        return Opened{nullptr, error};
    std::unique_ptr<TextAtlas> atlas(new TextAtlas());
    if (TTF_Init() != 0)
        return Opened{nullptr, Format("cannot start SDL_ttf: {0}", TTF_GetError())};
    atlas->ttfStarted_ = true;
    atlas->font_.reset(TTF_OpenFont(path.c_str(), 16));
    if (!atlas->font_)
        return Opened{nullptr,
                      Format("cannot open the font {0}: {1}", path.string(), TTF_GetError())};
    // Must agree with the size the font was opened at, because Layout changes the font only when
    // its size differs from this.
    atlas->fontPixelSize_ = 16;
    TTF_SetFontHinting(atlas->font_.get(), TTF_HINTING_LIGHT);
    atlas->texture_ =
        std::make_shared<Texture2D>(kSize, kSize, FilterMode::Bilinear, TextureWrapMode::Clamp);
    atlas->texture_->name = "Text atlas";
    atlas->Reset();
    return Opened{std::move(atlas), {}};
}

TextAtlas::~TextAtlas() {
    // The font has to be closed while SDL_ttf is still running.
    font_.reset();
    if (ttfStarted_)
        TTF_Quit();
}

void TextAtlas::Reset() {
    // Ink is white; the text colour comes from the vertices.
    texture_->Fill(Color32{255, 255, 255, 0});
    // Cached glyphs would point at erased texels, so the cache is emptied with the texture. This
    // also ends every reference GlyphFor has returned.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// Fills a shelf from left to right and opens the next one beyond its tallest glyph. If kSize were
// 100, a glyph 12 wide at shelfX_ 90 would need 103 with padding and so start a new shelf. The
// padding keeps bilinear filtering from picking up a neighbour. On false, x and y are left unset.
bool TextAtlas::Place(int width, int height, int& x, int& y) {
    if (shelfX_ + width + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kSize)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// The font must already be set to pixelSize, as Layout does; otherwise a glyph of the wrong size
// would be cached under this key. Use the reference before the next call, which may reset the
// atlas.
const TextAtlas::Glyph& TextAtlas::GlyphFor(uint32_t codepoint, int pixelSize) {
    // The size fills the upper 32 bits and the code point the lower, so no two pairs share a key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(font_.get(), codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance);
    std::unique_ptr<SDL_Surface, FreeSurface> cell;
    // Spaces and characters the font lacks get no picture, but are cached too, so they are looked
    // up only once.
    if (codepoint != ' ' && TTF_GlyphIsProvided32(font_.get(), codepoint))
        cell.reset(
            TTF_RenderGlyph32_Blended(font_.get(), codepoint, SDL_Color{255, 255, 255, 255}));
    std::unique_ptr<SDL_Surface, FreeSurface> rgba;
    if (cell)
        rgba.reset(SDL_ConvertSurfaceFormat(cell.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba) {
        // Only the inked box goes into the texture.
        const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
        auto alpha = [&](int x, int y) { return bytes[y * rgba->pitch + x * 4 + 3]; };
        // The box starts inside out. If no pixel has ink, right stays -1 and the glyph takes no
        // room in the texture.
        int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (alpha(x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right >= left) {
            const int w = right - left + 1;
            const int h = bottom - top + 1;
            int ax = 0, ay = 0;
            if (!Place(w, h, ax, ay)) {
                // Full: start afresh. Glyphs laid out earlier in this frame may show wrong
                // until the next one.
                Reset();
                Place(w, h, ax, ay);
            }
            // Surface rows run down and texture rows run up: with h = 10, the top row y = 0 is
            // written to ay + 9.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texture_->SetPixel(ax + x, ay + h - 1 - y,
                                       Color32{255, 255, 255, alpha(left + x, top + y)});
            // Offsets of the inked box from the top left of the glyph's cell, which Layout adds
            // back when placing it.
            glyph.left = left;
            glyph.top = top;
            glyph.width = w;
            glyph.height = h;
            glyph.uv = Rect(static_cast<float>(ax) / kSize, static_cast<float>(ay) / kSize,
                            static_cast<float>(w) / kSize, static_cast<float>(h) / kSize);
        }
    }
    // Stored only now, because a Reset above would have wiped an entry made earlier.
    return glyphs_.emplace(key, glyph).first->second;
}

std::vector<TextAtlas::Quad> TextAtlas::Layout(std::string_view utf8, Rect area,
                                               TextAnchor alignment, int pixelSize,
                                               float lineSpacing) {
    std::vector<Quad> quads;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (pixelSize != fontPixelSize_) {
        TTF_SetFontSize(font_.get(), pixelSize);
        fontPixelSize_ = pixelSize;
    }
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    if (text.empty())
        return quads;
    TTF_Font* font = font_.get();
    // Measuring goes through GlyphFor, so it already draws new glyphs into the atlas. Kerning
    // needs a previous character and is zero at the start of a line.
    auto advance = [&](uint32_t previous, uint32_t cp) {
        int kern = previous ? TTF_GetFontKerningSizeGlyphs32(font, previous, cp) : 0;
        return GlyphFor(cp, pixelSize).advance + kern;
    };

    // Lines as [begin, end) ranges of `text`, broken at spaces to fit the width.
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<int> widths;
    size_t lineStart = 0;
    // The <= lets a closing newline give an empty last line: "A\n" yields [0, 1) and [2, 2).
    while (lineStart <= text.size()) {
        size_t end = lineStart;
        size_t lastBreak = std::string_view::npos;
        int width = 0, widthAtBreak = 0;
        uint32_t previous = 0;
        while (end < text.size() && text[end] != '\n') {
            const int next = width + advance(previous, text[end]);
            // A space never forces a break, even past the edge. With characters 10 wide and a
            // width of 50, "abc def" notes the space at 3 with width 30, overflows at e with 60,
            // and gives [0, 3), going on at 4. A word with no space before it runs over the edge
            // instead of being split.
            if (text[end] == ' ') {
                lastBreak = end;
                widthAtBreak = width;
            } else if (next > area.width && lastBreak != std::string_view::npos) {
                break;
            }
            width = next;
            previous = text[end];
            ++end;
        }
        // Stopping at neither the end nor a newline means the line was too wide. It ends at the
        // last space, which is dropped, and the characters after it are measured again. lineStart
        // always moves forward.
        if (end < text.size() && text[end] != '\n') {
            lines.emplace_back(lineStart, lastBreak);
            widths.push_back(widthAtBreak);
            lineStart = lastBreak + 1;
            continue;
        }
        lines.emplace_back(lineStart, end);
        widths.push_back(width);
        lineStart = end + 1;
    }

    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
    // The last line counts with the font's height, not the full spacing: three lines at 20 with a
    // font height of 18 make 58. At least one line exists here, so the subtraction cannot wrap.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) +
                              static_cast<float>(TTF_FontHeight(font));
    // Value 5, for instance, is column 2 and row 1: right, middle.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = area.yMax();
    // y grows upwards and top is the block's upper edge. A block of 40 in an area of 100 starts at
    // 70, leaving 30 above and below.
    if (row == 1)
        top = area.y + (area.height + blockHeight) * 0.5f;
    else if (row == 2)
        top = area.y + blockHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        // Negative for a word wider than the area; centred text then sticks out on both sides.
        const float free = area.width - static_cast<float>(widths[i]);
        float x = area.x + (column == 0 ? 0.0f : column == 1 ? free * 0.5f : free);
        // Whole pixels keep the glyphs sharp.
        x = std::round(x);
        const float cellTop = std::round(top - lineHeight * static_cast<float>(i));
        uint32_t previous = 0;
        for (size_t k = lines[i].first; k < lines[i].second; ++k) {
            const uint32_t cp = text[k];
            // Repeats the kerning used for measuring, so the drawn line has the width that aligned
            // it.
            const int kern = previous ? TTF_GetFontKerningSizeGlyphs32(font, previous, cp) : 0;
            x += static_cast<float>(kern);
            const Glyph& glyph = GlyphFor(cp, pixelSize);
            if (glyph.width > 0) {
                const float left = x + static_cast<float>(glyph.left);
                // glyph.top counts downwards, so it is subtracted, and the rectangle starts at its
                // lower edge: cellTop 100, top 3 and height 10 span 87 to 97.
                const float glyphTop = cellTop - static_cast<float>(glyph.top);
                quads.push_back(
                    {Rect(left, glyphTop - static_cast<float>(glyph.height),
                          static_cast<float>(glyph.width), static_cast<float>(glyph.height)),
                     glyph.uv});
            }
            x += static_cast<float>(glyph.advance);
            previous = cp;
        }
    }
    // Text made only of cached glyphs needs no upload.
    if (texture_->dirtyRowCount() > 0)
        texture_->Apply();
    return quads;
}

}  // namespace engine::backend
