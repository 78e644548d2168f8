/*
 * Turns UTF-8 text into textured quads. Layout first settles the font size by measuring broken
 * lines, then PlaceQuads asks GlyphFor for each glyph, which renders it with SDL_ttf and packs its
 * ink into the shared texture the first time it is needed. Measuring, rendering and the cache keys
 * all read the weight and size set by SetFont, so that call has to come before them. A full
 * texture is emptied by Reset, which raises the generation; Layout then places its quads again,
 * and holders of older layouts can tell theirs are stale.
 */
#include "engine/backend/TextAtlas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/platform/Resources.h"
#include "engine/text/Utf8.h"

namespace engine::backend {

namespace {

// Regular, then bold: the same index order as fonts_ and fontPixelSizes_.
constexpr const char* kFontFiles[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};
// An empty texel between neighbours keeps bilinear filtering at a quad's edge from picking up
// another glyph's ink.
constexpr int kPadding = 1;
// Past every code point: the key of the underline bar.
constexpr uint32_t kUnderline = 0x110000;
// Sizes are clamped so that one glyph always fits the texture.
constexpr int kMaxPixelSize = 256;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Malformed sequences read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();)
        out.push_back(NextCodePoint(text, at).value_or(0xFFFD));
    return out;
}

}  // namespace

std::filesystem::path TextAtlas::FindFont(bool bold, std::string& error) {
    // The game ships its font, so every platform draws the same glyphs.
    std::filesystem::path path = Resources::Path(kFontFiles[bold ? 1 : 0]);
    // The error_code overload does not throw: a path that cannot be examined counts as missing.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        return path;
    error = Format("the font {0} is missing", path.string());
    return {};
}

TextAtlas::Opened TextAtlas::Open() {
    std::string error;
    std::filesystem::path paths[2];
    // Both files are looked up before SDL_ttf starts, so a missing font returns with nothing to
    // undo.
    for (int bold = 0; bold < 2; ++bold) {
        paths[bold] = FindFont(bold != 0, error);
        if (paths[bold].empty())
            return Opened{nullptr, error};
    }
    // From here the atlas owns whatever has been started: an early return destroys it, and its
    // destructor undoes just that much.
    std::unique_ptr<TextAtlas> atlas(new TextAtlas());
    if (TTF_Init() != 0)
        return Opened{nullptr, Format("cannot start SDL_ttf: {0}", TTF_GetError())};
    // Set only once TTF_Init has succeeded, so that the destructor's TTF_Quit has a start to
    // match.
    atlas->ttfStarted_ = true;
    for (int bold = 0; bold < 2; ++bold) {
        atlas->fonts_[bold].reset(TTF_OpenFont(paths[bold].c_str(), 16));
        if (!atlas->fonts_[bold])
            return Opened{nullptr, Format("cannot open the font {0}: {1}", paths[bold].string(),
                                          TTF_GetError())};
        // Has to agree with the size passed to TTF_OpenFont, since SetFont skips the resize when
        // the recorded size already matches.
        atlas->fontPixelSizes_[bold] = 16;
        TTF_SetFontHinting(atlas->fonts_[bold].get(), TTF_HINTING_LIGHT);
    }
    atlas->fontPixelSize_ = 16;
    atlas->texture_ =
        std::make_shared<Texture2D>(kSize, kSize, FilterMode::Bilinear, TextureWrapMode::Clamp);
    atlas->texture_->name = "Text atlas";
    // Takes the generation from 0 to 1, which leaves 0 free to mean "never laid out" in caches.
    atlas->Reset();
    return Opened{std::move(atlas), {}};
}

TextAtlas::~TextAtlas() {
    // Members are destroyed after this body, which would be after TTF_Quit; the fonts have to be
    // closed before it.
    for (auto& font : fonts_)
        font.reset();
    if (ttfStarted_)
        TTF_Quit();
}

void TextAtlas::Reset() {
    // Ink is white; the text colour comes from the vertices.
    texture_->Fill(Color32{255, 255, 255, 0});
    // Ends the life of every Glyph reference handed out by GlyphFor. The advances stay, as they do
    // not depend on the texture.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Finds room on the current shelf or opens the next one above its tallest glyph. At shelfX_ 2040 a
// glyph 10 wide needs 2051 of 2048 texels, so it starts a new shelf; above a shelf at 0 whose
// tallest glyph is 20, that is row 21. False means too little height is left, with x and y
// untouched.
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

void TextAtlas::SetFont(bool bold, int pixelSize) {
    bold_ = bold;
    // Each weight remembers its own size, so going back and forth between bold at 20 and regular
    // at 16 resizes neither font.
    int& size = fontPixelSizes_[bold ? 1 : 0];
    if (pixelSize != size) {
        TTF_SetFontSize(font(), pixelSize);
        size = pixelSize;
    }
    fontPixelSize_ = pixelSize;
}

int TextAtlas::Advance(uint32_t codepoint) {
    // The code point fills the low bits, the size starts at bit 32 and the weight is bit 44, so
    // sizes must stay under 4096 to keep clear of it.
    const uint64_t key = WeightBit() | (static_cast<uint64_t>(fontPixelSize_) << 32) | codepoint;
    if (auto found = advances_.find(key); found != advances_.end())
        return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font(), codepoint, &minX, &maxX, &minY, &maxY, &advance);
    return advances_.emplace(key, advance).first->second;
}

int TextAtlas::Kerning(uint32_t previous, uint32_t codepoint) {
    // A previous of 0 marks the start of a line, where there is no pair to kern.
    return previous ? TTF_GetFontKerningSizeGlyphs32(font(), previous, codepoint) : 0;
}

const TextAtlas::Glyph& TextAtlas::GlyphFor(uint32_t codepoint, int outline) {
    // The outline goes above the weight bit, so a ring and its plain glyph are separate entries.
    const uint64_t key = (static_cast<uint64_t>(outline) << 48) | WeightBit() |
                         (static_cast<uint64_t>(fontPixelSize_) << 32) | codepoint;
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    // A ring is placed by the glyph it goes round.
    const Glyph* plain = outline > 0 ? &GlyphFor(codepoint, 0) : nullptr;
    Glyph glyph;
    glyph.advance = codepoint == kUnderline ? 0 : Advance(codepoint);
    // Stays null for a space or a code point the font lacks. Such a glyph is still cached, with
    // its advance but no width, and so moves the pen without giving a quad.
    std::unique_ptr<SDL_Surface, FreeSurface> cell;
    if (codepoint == kUnderline) {
        TTF_SetFontStyle(font(), TTF_STYLE_UNDERLINE);
        cell.reset(TTF_RenderGlyph32_Blended(font(), ' ', SDL_Color{255, 255, 255, 255}));
        // Style and outline are state of the font itself: left set, they would carry over into the
        // glyphs rendered next.
        TTF_SetFontStyle(font(), TTF_STYLE_NORMAL);
    } else if (codepoint != ' ' && TTF_GlyphIsProvided32(font(), codepoint)) {
        TTF_SetFontOutline(font(), outline);
        cell.reset(TTF_RenderGlyph32_Blended(font(), codepoint, SDL_Color{255, 255, 255, 255}));
        TTF_SetFontOutline(font(), 0);
    }
    std::unique_ptr<SDL_Surface, FreeSurface> rgba;
    if (cell)
        rgba.reset(SDL_ConvertSurfaceFormat(cell.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba) {
        // Only the inked box goes into the texture.
        const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
        // RGBA32 orders the bytes red, green, blue, alpha in memory on any platform, so alpha is
        // the fourth. Rows are stepped by pitch, which may exceed four bytes a pixel.
        auto alpha = [&](int x, int y) { return bytes[y * rgba->pitch + x * 4 + 3]; };
        // The box starts inside out; if no pixel has ink, right stays below left and the glyph
        // keeps zero width.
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
                // Full: start afresh. Layouts made before ask again (see generation()).
                Reset();
                // Reset has also cleared the glyph map, so `plain` points at a destroyed entry and
                // is fetched anew. Plain inserts would not have hurt it: unordered_map keeps
                // references valid through them.
                Place(w, h, ax, ay);
                if (plain)
                    plain = &GlyphFor(codepoint, 0);
            }
            // Surface rows run downwards and texture rows upwards, so the rows are flipped: with h
            // 10, surface row 0 of the box lands on ay + 9.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texture_->SetPixel(ax + x, ay + h - 1 - y,
                                       Color32{255, 255, 255, alpha(left + x, top + y)});
            glyph.left = left;
            glyph.top = top;
            // A ring 14 wide round a glyph 10 wide with left 2 gets left 2 - 4 / 2 = 0, two pixels
            // out on either side.
            if (plain) {
                // Centred on the glyph's own ink, whatever margin SDL_ttf gives the ring.
                glyph.left = plain->left - (w - plain->width) / 2;
                glyph.top = plain->top - (h - plain->height) / 2;
            }
            glyph.width = w;
            glyph.height = h;
            glyph.uv = Rect(static_cast<float>(ax) / kSize, static_cast<float>(ay) / kSize,
                            static_cast<float>(w) / kSize, static_cast<float>(h) / kSize);
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// Gives half-open index ranges into `text`; the space or newline that ends a line belongs to none.
// There is at least one line, even for empty text, so callers may subtract one from the count.
std::vector<TextAtlas::Line> TextAtlas::BreakLines(const std::vector<uint32_t>& text, float width,
                                                   bool wrap) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    // The test includes the end so that a final newline opens an empty last line: "a" and a
    // newline give [0, 1) and [2, 2).
    while (lineStart <= text.size()) {
        size_t end = lineStart;
        size_t lastBreak = std::string_view::npos;
        int lineWidth = 0, widthAtBreak = 0;
        uint32_t previous = 0;
        while (end < text.size() && text[end] != '\n') {
            const int next = lineWidth + Kerning(previous, text[end]) + Advance(text[end]);
            // Spaces do not trigger a wrap themselves. With advances of 10, no kerning and a width
            // of 55, "ab cde" notes a break at index 2 with width 20, overflows at "e" with 60,
            // and becomes [0, 2) and [3, 6). A word with no space before it on its line runs over
            // instead.
            if (text[end] == ' ') {
                lastBreak = end;
                widthAtBreak = lineWidth;
            } else if (wrap && static_cast<float>(next) > width &&
                       lastBreak != std::string_view::npos) {
                break;
            }
            lineWidth = next;
            previous = text[end];
            ++end;
        }
        // Only the width break stops short of both the end and a newline. What was read past the
        // space is measured again as part of the next line.
        if (end < text.size() && text[end] != '\n') {
            lines.push_back({lineStart, lastBreak, widthAtBreak});
            lineStart = lastBreak + 1;
            continue;
        }
        lines.push_back({lineStart, end, lineWidth});
        lineStart = end + 1;
    }
    return lines;
}

TextLayout TextAtlas::Layout(std::string_view utf8, Vector2 box, const TextStyle& style) {
    TextLayout layout;
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    const int largest = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    // Kept within 1 and `largest`, so the loop below runs at least once and `lines` is filled.
    const int least = std::clamp(style.minPixelSize, 1, largest);
    const auto ring = static_cast<float>(2 * std::max(0, style.outline));
    std::vector<Line> lines;
    for (int size = largest; size >= least; --size) {
        SetFont(style.bold, size);
        lines = BreakLines(text, box.x - ring, style.maxLines != 1);
        // Line skips lie between lines and the last adds a full font height: three lines with skip
        // 20, spacing 1 and height 19 take 2 * 20 + 19 = 59.
        const float height = static_cast<float>(TTF_FontLineSkip(font())) * style.lineSpacing *
                                 static_cast<float>(lines.size() - 1) +
                             static_cast<float>(TTF_FontHeight(font()));
        layout.fits =
            (style.maxLines <= 0 || lines.size() <= static_cast<size_t>(style.maxLines)) &&
            height + ring <= box.y &&
            std::all_of(lines.begin(), lines.end(), [&](const Line& line) {
                return static_cast<float>(line.width) + ring <= box.x;
            });
        layout.pixelSize = size;
        if (layout.fits)
            break;
    }
    layout.lines = static_cast<int>(lines.size());
    // Empty text still reports its size, one line and whether that line fits.
    if (text.empty())
        return layout;
    // Taken before placing, because any glyph lookup in PlaceQuads may empty the texture and spoil
    // the coordinates of quads already added.
    const uint64_t generation = generation_;
    PlaceQuads(text, lines, box, style, layout);
    if (generation_ != generation) {
        // The texture filled up on the way: again, on the fresh one.
        layout.outline.clear();
        layout.glyphs.clear();
        PlaceQuads(text, lines, box, style, layout);
    }
    if (texture_->dirtyRowCount() > 0)
        texture_->Apply();
    return layout;
}

// Uses the font as the size loop in Layout left it, so nothing may call SetFont in between. `top`
// is the upper edge of the text block with y up: in a box 100 high a block of 60 set in the middle
// has its top at 80.
void TextAtlas::PlaceQuads(const std::vector<uint32_t>& text, const std::vector<Line>& lines,
                           Vector2 box, const TextStyle& style, TextLayout& layout) {
    TTF_Font* font = this->font();
    const auto ring = static_cast<float>(std::max(0, style.outline));
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) +
                              static_cast<float>(TTF_FontHeight(font));
    // Relies on TextAnchor numbering its values row by row: 5 is column 2, row 1.
    const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    float top = box.y - ring;
    if (row == 1)
        top = (box.y + blockHeight) * 0.5f;
    else if (row == 2)
        top = blockHeight + ring;

    auto add = [](std::vector<TextLayout::Quad>& quads, const Glyph& glyph, float x, float top) {
        if (glyph.width <= 0)
            return;
        // Glyph::top counts down from the cell's top while the screen's y goes up, hence the
        // subtraction; the rectangle starts at the glyph's bottom edge.
        const float glyphTop = top - static_cast<float>(glyph.top);
        quads.push_back(
            {Rect(x + static_cast<float>(glyph.left), glyphTop - static_cast<float>(glyph.height),
                  static_cast<float>(glyph.width), static_cast<float>(glyph.height)),
             glyph.uv});
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const float free = box.x - static_cast<float>(lines[i].width);
        float x = column == 0 ? ring : column == 1 ? free * 0.5f : free - ring;
        // Whole pixels keep the glyphs sharp.
        x = std::round(x);
        const float cellTop = std::round(top - lineHeight * static_cast<float>(i));
        // Kerning restarts on each line just as in BreakLines, so the pen ends exactly the line's
        // measured width from its start. The underline below counts back on that.
        uint32_t previous = 0;
        for (size_t k = lines[i].begin; k < lines[i].end; ++k) {
            const uint32_t cp = text[k];
            x += static_cast<float>(Kerning(previous, cp));
            if (style.outline > 0)
                add(layout.outline, GlyphFor(cp, style.outline), x, cellTop);
            const Glyph& glyph = GlyphFor(cp, 0);
            add(layout.glyphs, glyph, x, cellTop);
            x += static_cast<float>(glyph.advance);
            previous = cp;
        }
        // The conditional gives a copy, not a reference into the map, and it lives as long as
        // `bar`.
        const Glyph& bar = style.underline ? GlyphFor(kUnderline, 0) : Glyph{};
        if (bar.width > 0 && lines[i].width > 0) {
            // Stretched from the bar's middle column, clear of its filtered ends.
            Rect uv = bar.uv;
            uv.x += uv.width * 0.5f;
            uv.width = 0;
            const float barTop = cellTop - static_cast<float>(bar.top);
            layout.glyphs.push_back(
                {Rect(x - static_cast<float>(lines[i].width),
                      barTop - static_cast<float>(bar.height), static_cast<float>(lines[i].width),
                      static_cast<float>(bar.height)),
                 uv});
        }
    }
}

}  // namespace engine::backend
