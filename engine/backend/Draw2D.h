#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/backend/FillCounter.h"
#include "engine/backend/GlFunctions.h"
#include "engine/backend/GlShader.h"
#include "engine/backend/GlStreamedTriangles.h"
#include "engine/backend/ScreenFade.h"
#include "engine/backend/TextLayoutCache.h"
#include "engine/backend/TextStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextAnchor.h"

namespace engine::backend {

class GlTextureCache;
class TextAtlas;

// A corner of a 2D triangle in screen pixels (origin bottom-left, y up).
struct Vertex2D {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// Screen-space drawing for the UI and the overlays: triangles batched while the texture and
// the clip rectangle stay the same, blended over what is already drawn.
class Draw2D {
public:
    // Counts what it draws into `fill`.
    Draw2D(const GlFunctions& gl, GlTextureCache& textures, TextAtlas& atlas, FillCounter& fill);
    ~Draw2D();
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    // Between Begin and End, over a screen of this many pixels.
    void Begin(int width, int height);
    void End();

    // Screen pixels outside `clip` stay untouched; nullopt lifts the clip.
    void SetClip(std::optional<Rect> clip);
    // What comes next is drawn faded so (none after Begin).
    void SetFade(const ScreenFade& fade);
    // Without a texture the triangles take their vertex colours alone.
    void Triangles(const std::shared_ptr<Texture2D>& texture, std::span<const Vertex2D> vertices);
    void FillRect(Rect area, Color color);
    // `utf8` in the box `area` (its size, and its corner to whole pixels), laid out again only
    // when the text, the style or the box's size changes. The ring goes in `outlineColor`.
    // A `scale` draws the layout that many times its size from the box's corner, so a label
    // that grows and shrinks keeps one layout.
    void Text(std::string_view utf8, Rect area, const TextStyle& style, Color color,
              Color outlineColor = Color::clear(), float scale = 1);
    // Wrapped to the box at one size.
    void Text(std::string_view utf8, Rect area, TextAnchor alignment, int pixelSize, Color color,
              float lineSpacing = 1.0f);

private:
    void Flush();
    void AddQuads(const std::vector<TextLayout::Quad>& quads, Vector2 offset, float scale,
                  Color color);

    const GlFunctions& gl_;
    GlTextureCache& textures_;
    TextAtlas& atlas_;
    FillCounter& fill_;
    TextLayoutCache layouts_;
    GlShader shader_;
    GLint screenUniform_;
    GLint textureUniform_;
    GLint fadeUniform_;
    GlStreamedTriangles triangles_;
    std::shared_ptr<Texture2D> white_;
    std::shared_ptr<Texture2D> batchTexture_;
    std::vector<Vertex2D> batch_;
    std::optional<Rect> clip_;
    ScreenFade fade_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::backend
