/*
 * Gathers 2D triangles into one batch and draws it through GL. FillRect and Text build quads and
 * pass them to Triangles, which appends them; Flush draws the batch with the texture, clip and
 * fade current at that moment, so a change to one of these flushes first. Triangles reach the
 * screen in call order, which blending depends on. End draws the last batch, and Begin would throw
 * away one left over.
 */
#include "engine/backend/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backend/GlTextureCache.h"
#include "engine/backend/TextAtlas.h"

namespace engine::backend {

namespace {

// Maps pixels to clip space: on a screen 720 wide, x = 360 becomes 0 and x = 720 becomes 1.
constexpr std::string_view kVertex = R"(#version 300 es
in vec2 position;
in vec2 texCoord;
in vec4 color;
uniform vec2 screen;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texCoord;
    tint = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fade scales the colour and adds to it but leaves alpha alone, so a transparent texel stays
// transparent while the screen fades.
constexpr std::string_view kFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
in vec4 tint;
uniform sampler2D mainTex;
uniform vec4 fade;
out vec4 fragColor;
void main() {
    vec4 c = texture(mainTex, uv) * tint;
    fragColor = vec4(c.rgb * fade.a + fade.rgb, c.a);
}
)";

// Whole pixels that the clip covers at least half of.
Rect ScissorBox(const Rect& clip) {
    // A clip from 10.4 to 20.6 becomes 10 to 21. The max keeps an inverted clip at size zero,
    // since GL rejects a negative scissor size.
    const float x0 = std::round(clip.xMin()), y0 = std::round(clip.yMin());
    return Rect::MinMaxRect(x0, y0, std::max(x0, std::round(clip.xMax())),
                            std::max(y0, std::round(clip.yMax())));
}

}  // namespace

Draw2D::Draw2D(const GlFunctions& gl, GlTextureCache& textures, TextAtlas& atlas, FillCounter& fill)
    : gl_(gl),
      textures_(textures),
      atlas_(atlas),
      fill_(fill),
      layouts_(atlas),
      shader_(gl, kVertex, kFragment),
      screenUniform_(shader_.Uniform("screen")),
      textureUniform_(shader_.Uniform("mainTex")),
      fadeUniform_(shader_.Uniform(kFadeUniform)),
      triangles_(GlStreamedTriangles::Of<Vertex2D>(gl, 2)),
      white_(std::make_shared<Texture2D>(1, 1)) {
    // A white texel leaves the vertex colour unchanged in the shader's product, so plain and
    // textured triangles share one shader.
    white_->Fill(Color32{255, 255, 255, 255});
    white_->name = "White";
}

Draw2D::~Draw2D() = default;

void Draw2D::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    clip_.reset();
    fade_ = {};
    batch_.clear();
    batchTexture_.reset();
}

void Draw2D::End() {
    Flush();
    layouts_.EndFrame();
    // The scissor test would also cut later drawing and clears, so it does not outlive the frame's
    // 2D work.
    gl_.Disable(GL_SCISSOR_TEST);
}

void Draw2D::SetClip(std::optional<Rect> clip) {
    const bool same = clip.has_value() == clip_.has_value() && (!clip || *clip == *clip_);
    if (same)
        return;
    // What is batched so far was asked for under the old clip.
    Flush();
    clip_ = clip;
}

void Draw2D::SetFade(const ScreenFade& fade) {
    if (fade == fade_)
        return;
    Flush();
    fade_ = fade;
}

void Draw2D::Triangles(const std::shared_ptr<Texture2D>& texture,
                       std::span<const Vertex2D> vertices) {
    // Putting white_ in place of null before the comparison lets untextured calls in a row share a
    // batch.
    const std::shared_ptr<Texture2D>& wanted = texture ? texture : white_;
    if (wanted != batchTexture_) {
        Flush();
        batchTexture_ = wanted;
    }
    // The vertices are copied, so callers may pass arrays from their own stack.
    batch_.insert(batch_.end(), vertices.begin(), vertices.end());
    const std::optional<Rect> scissor =
        clip_ ? std::optional<Rect>(ScissorBox(*clip_)) : std::nullopt;
    // Counted on arrival, with the same rounded box Flush will use: the clip cannot change before
    // this batch is drawn.
    for (size_t i = 0; fill_.counting() && i + 2 < vertices.size(); i += 3)
        fill_.Add({vertices[i].x, vertices[i].y}, {vertices[i + 1].x, vertices[i + 1].y},
                  {vertices[i + 2].x, vertices[i + 2].y}, scissor);
}

void Draw2D::FillRect(Rect area, Color color) {
    const float x0 = area.xMin(), y0 = area.yMin(), x1 = area.xMax(), y1 = area.yMax();
    const Color c = color;
    const Vertex2D quad[] = {
        {x0, y0, 0, 0, c.r, c.g, c.b, c.a}, {x0, y1, 0, 1, c.r, c.g, c.b, c.a},
        {x1, y1, 1, 1, c.r, c.g, c.b, c.a}, {x1, y1, 1, 1, c.r, c.g, c.b, c.a},
        {x1, y0, 1, 0, c.r, c.g, c.b, c.a}, {x0, y0, 0, 0, c.r, c.g, c.b, c.a},
    };
    Triangles(nullptr, quad);
}

void Draw2D::Text(std::string_view utf8, Rect area, const TextStyle& style, Color color,
                  Color outlineColor, float scale) {
    if (utf8.empty())
        return;
    const TextLayout& layout = layouts_.Get(utf8, area.size(), style);
    const Vector2 corner(std::round(area.x), std::round(area.y));
    // The ring goes first so that the glyphs blend over it.
    AddQuads(layout.outline, corner, scale, outlineColor);
    AddQuads(layout.glyphs, corner, scale, color);
}

void Draw2D::Text(std::string_view utf8, Rect area, TextAnchor alignment, int pixelSize,
                  Color color, float lineSpacing) {
    TextStyle style;
    style.pixelSize = style.minPixelSize = pixelSize;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    Text(utf8, area, style, color);
}

void Draw2D::AddQuads(const std::vector<TextLayout::Quad>& quads, Vector2 offset, float scale,
                      Color c) {
    // Text with a clear outline, the default, adds no ring quads.
    if (c.a <= 0)
        return;
    for (const TextLayout::Quad& q : quads) {
        // With the corner at 100 and a scale of 2, a quad from 10 to 20 in the layout covers 120
        // to 140.
        const float x0 = q.screen.xMin() * scale + offset.x;
        const float y0 = q.screen.yMin() * scale + offset.y;
        const float x1 = q.screen.xMax() * scale + offset.x;
        const float y1 = q.screen.yMax() * scale + offset.y;
        const float u0 = q.uv.xMin(), v0 = q.uv.yMin(), u1 = q.uv.xMax(), v1 = q.uv.yMax();
        const Vertex2D quad[] = {
            {x0, y0, u0, v0, c.r, c.g, c.b, c.a}, {x0, y1, u0, v1, c.r, c.g, c.b, c.a},
            {x1, y1, u1, v1, c.r, c.g, c.b, c.a}, {x1, y1, u1, v1, c.r, c.g, c.b, c.a},
            {x1, y0, u1, v0, c.r, c.g, c.b, c.a}, {x0, y0, u0, v0, c.r, c.g, c.b, c.a},
        };
        Triangles(atlas_.texture(), quad);
    }
}

void Draw2D::Flush() {
    // This also covers the time after Begin, when batchTexture_ is null: a batch with vertices has
    // a texture.
    if (batch_.empty())
        return;
    if (clip_) {
        const Rect box = ScissorBox(*clip_);
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(static_cast<GLint>(box.x), static_cast<GLint>(box.y),
                    static_cast<GLsizei>(box.width), static_cast<GLsizei>(box.height));
    } else {
        gl_.Disable(GL_SCISSOR_TEST);
    }
    gl_.Disable(GL_DEPTH_TEST);
    // Depth writes stay off after this, so a later pass that writes or clears depth has to turn
    // them on.
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    gl_.Uniform1i(textureUniform_, 0);
    gl_.Uniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    gl_.Uniform4f(fadeUniform_, fade_.added.r, fade_.added.g, fade_.added.b, fade_.keep);
    gl_.ActiveTexture(GL_TEXTURE0);
    textures_.Bind(*batchTexture_);
    triangles_.Draw(batch_.data(), batch_.size());
    fill_.CountDraw();
    // The texture stays current, so further triangles with it start the next batch without a
    // flush.
    batch_.clear();
}

}  // namespace engine::backend
