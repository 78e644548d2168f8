/*
 * Draws the canvas graphics in walk order and saves work on what later ones hide. Prepare looks
 * for a translucent image over the whole screen and gathers the rectangles that opaque images
 * fill; Draw then replaces that cover by a fade on everything under it and cuts the rectangles out
 * of the image meshes below them. Prepare has to run before Draw over the same entries, because
 * the cover and the occluders are remembered by index in the walk. The vertex buffer local_ is
 * scratch space that each step clears before use.
 */
#include "engine/backend/UiPass.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/backend/TextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::backend {

// Gives a colour only for a visible image without a sprite, in one translucent colour, whose
// bounds and clip take in the whole screen.
std::optional<Color> UiPass::CoverColour(const CanvasWalk::Entry& entry, int width, int height) {
    Graphic* graphic = entry.graphic.Get();
    const auto* image = graphic ? ComponentCast<Image>(*graphic) : nullptr;
    if (!entry.visible || !image || image->activeSprite())
        return std::nullopt;
    const Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
    const auto covers = [&](const Rect& r) {
        return r.xMin() <= screen.xMin() && r.yMin() <= screen.yMin() &&
               r.xMax() >= screen.xMax() && r.yMax() >= screen.yMax();
    };
    if (entry.clip && !covers(*entry.clip))
        return std::nullopt;
    local_.clear();
    try {
        graphic->PopulateMesh(local_);
    } catch (const std::exception&) {
        return std::nullopt;  // Draw reports it
    }
    // One quad: a fill or a slice cuts it up, and only a whole rectangle is known to cover.
    if (local_.size() != 4 && local_.size() != 6)
        return std::nullopt;
    const Color colour = local_.front().color;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const UIVertex& v : local_) {
        // A fade holds a single colour, so a gradient cannot stand in for one.
        if (!(v.color == local_.front().color))
            return std::nullopt;
        const Vector3 p = entry.matrix.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Alpha has to lie strictly between 0 and 1: an invisible image changes nothing, and an opaque
    // one is drawn as any other graphic.
    if (!(colour.a > 0 && colour.a < 1) || !covers(Rect::MinMaxRect(x0, y0, x1, y1)))
        return std::nullopt;
    return colour;
}

// Rounds outwards so that texels touched in part are tested too: u from 0.1 to 0.5 on a texture 16
// wide covers columns 1 to 7. The scan stops at the first texel that is not fully opaque, and the
// answer is kept by texture id and texel range.
bool UiPass::OpaqueTexels(const Texture2D& texture, const Rect& uv) {
    const int x0 = std::max(0, static_cast<int>(std::floor(uv.xMin() * texture.width())));
    const int y0 = std::max(0, static_cast<int>(std::floor(uv.yMin() * texture.height())));
    const int x1 =
        std::min(texture.width(), static_cast<int>(std::ceil(uv.xMax() * texture.width())));
    const int y1 =
        std::min(texture.height(), static_cast<int>(std::ceil(uv.yMax() * texture.height())));
    const auto key = std::make_tuple(texture.textureId(), x0, y0, x1, y1);
    if (const auto found = opaqueTexels_.find(key); found != opaqueTexels_.end())
        return found->second;
    // An empty range counts as not opaque, so it hides nothing.
    bool opaque = x1 > x0 && y1 > y0;
    const std::span<const Color32> pixels = texture.pixels();
    for (int y = y0; y < y1 && opaque; ++y)
        for (int x = x0; x < x1 && opaque; ++x)
            opaque = pixels[static_cast<size_t>(y) * static_cast<size_t>(texture.width()) +
                            static_cast<size_t>(x)]
                         .a == 255;
    return opaqueTexels_[key] = opaque;
}

void UiPass::AddOccluders(const CanvasWalk::Entry& entry, size_t index, int width, int height) {
    Graphic* graphic = entry.graphic.Get();
    const auto* image = graphic ? ComponentCast<Image>(*graphic) : nullptr;
    const Matrix4x4& m = entry.matrix;
    // Only what stays an upright rectangle on the screen, cut from a fixed part of its picture
    // (a fill's part moves as it fills).
    if (!entry.visible || !image || !image->activeSprite() || image->type == Image::Type::Filled ||
        m(0, 1) != 0 || m(1, 0) != 0)
        return;
    const std::shared_ptr<Texture2D> texture = image->activeSprite()->texture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return;
    local_.clear();
    try {
        graphic->PopulateMesh(local_);
    } catch (const std::exception&) {
        return;  // Draw reports it
    }
    // The mesh is read as quads of six vertices each; one that does not divide that way is passed
    // over.
    if (local_.size() % 6 != 0)
        return;
    // The image shows only inside its clip, so it can hide nothing beyond it.
    Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
    if (entry.clip)
        screen = Rect::MinMaxRect(std::max(screen.xMin(), entry.clip->xMin()),
                                  std::max(screen.yMin(), entry.clip->yMin()),
                                  std::min(screen.xMax(), entry.clip->xMax()),
                                  std::min(screen.yMax(), entry.clip->yMax()));
    for (size_t q = 0; q < local_.size(); q += 6) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
        bool solid = true;
        for (size_t k = q; k < q + 6; ++k) {
            const UIVertex& v = local_[k];
            // Vertex alpha multiplies into the picture, so one translucent corner rules the quad
            // out whatever its texels are.
            solid = solid && v.color.a >= 1;
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
            u0 = std::min(u0, v.uv.x);
            v0 = std::min(v0, v.uv.y);
            u1 = std::max(u1, v.uv.x);
            v1 = std::max(v1, v.uv.y);
        }
        if (!solid || !OpaqueTexels(*texture, Rect::MinMaxRect(u0, v0, u1, v1)))
            continue;
        const Rect box = CanvasWalk::ScreenBox(m, Rect::MinMaxRect(x0, y0, x1, y1));
        // Whole pixels inside both the quad and the screen or the clip.
        const float left = std::ceil(std::max(box.xMin(), screen.xMin()));
        const float bottom = std::ceil(std::max(box.yMin(), screen.yMin()));
        const float right = std::floor(std::min(box.xMax(), screen.xMax()));
        const float top = std::floor(std::min(box.yMax(), screen.yMax()));
        // Rounding inwards may leave nothing: 10.3 to 10.8 gives left 11 and right 10.
        if (right > left && top > bottom) {
            occluders_.push_back(Rect::MinMaxRect(left, bottom, right, top));
            // Kept in step with occluders_, one index for each rectangle. An image cut into
            // several quads repeats its index.
            occluderEntries_.push_back(index);
        }
    }
}

ScreenFade UiPass::Prepare(World& world, int width, int height) {
    cover_ = kNoCover;
    fade_ = {};
    occluders_.clear();
    occluderEntries_.clear();
    const std::vector<CanvasWalk::Entry>& entries = CanvasWalk::Of(world).entries();
    // Goes from the last entry down, so the topmost cover wins; a cover below it is drawn as an
    // ordinary graphic under the fade. The decrement in the test keeps the unsigned index from
    // wrapping inside the loop.
    for (size_t i = entries.size(); i-- > 0;)
        if (const std::optional<Color> colour = CoverColour(entries[i], width, height)) {
            cover_ = i;
            fade_ = ScreenFade::Under(*colour);
            break;
        }
    // Walk order leaves occluderEntries_ sorted, which the binary search in Draw needs.
    for (size_t i = 0; i < entries.size(); ++i)
        AddOccluders(entries[i], i, width, height);
    return fade_;
}

void UiPass::Draw(World& world, Draw2D& draw) {
    const std::vector<CanvasWalk::Entry>& entries = CanvasWalk::Of(world).entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CanvasWalk::Entry& entry = entries[i];
        Graphic* graphic = entry.graphic.Get();
        if (!entry.visible || !graphic)
            continue;
        // With cover_ at 3, entries 0 to 2 are drawn faded, 3 is skipped since the fade already
        // stands for it, and 4 onwards are plain. The fade is reset before the skip, or it would
        // stay on for the entries above.
        if (cover_ != kNoCover && i <= cover_) {
            draw.SetFade(i < cover_ ? fade_ : ScreenFade{});
            if (i == cover_)
                continue;
        }
        draw.SetClip(entry.clip);
        const Matrix4x4& matrix = entry.matrix;
        if (const auto* text = ComponentCast<Text>(*graphic)) {
            if (text->text.empty() || !entry.hasRect)
                continue;
            // Type keeps its height through the canvas scale. A label that its own or a parent's
            // scale grows or shrinks (a pulse, a pop-in) keeps the layout made at the canvas
            // scale and draws it scaled, rather than being laid out again every frame.
            const TextStyle style = TextStyle::Of(*text, entry.canvasScale);
            // A label with an overall scale of 3 on a canvas at 2 is laid out at 2 and drawn 1.5
            // times larger. The test below is written as a negation so that it also turns away
            // NaN.
            const float scale = CanvasWalk::UpScale(matrix) / entry.canvasScale;
            if (style.pixelSize <= 0 || !(scale > 0))
                continue;
            const Color color = text->drawColor();
            Color ring = text->outlineColor;
            // The ring fades along with its text.
            ring.a *= color.a;
            // The box at the canvas scale, from its corner on the screen.
            const Rect box(CanvasWalk::ScreenBox(matrix, entry.area).min(),
                           entry.area.size() * entry.canvasScale);
            draw.Text(text->text, box, style, color, ring, scale);
            continue;
        }
        local_.clear();
        // reported_ holds messages, not graphics: a failure that recurs every frame is logged
        // once, and so is the same message from another graphic.
        try {
            graphic->PopulateMesh(local_);
        } catch (const std::exception& e) {
            // A graphic set up wrongly is left out; the rest of the screen still draws.
            if (reported_.insert(e.what()).second)
                Log::Error(Format("Cannot draw {0}: {1}", graphic->gameObject().name(), e.what()));
            continue;
        }
        if (local_.empty())
            continue;
        screen_.clear();
        for (const UIVertex& v : local_) {
            const Vector3 p = matrix.MultiplyPoint3x4({v.position.x, v.position.y, 0});
            screen_.push_back(
                {p.x, p.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        }
        // Stays null for an image without a sprite and for graphics that are not images.
        std::shared_ptr<Texture2D> texture;
        if (const auto* image = ComponentCast<Image>(*graphic); image && image->activeSprite())
            texture = image->activeSprite()->texture();
        // What opaque UI drawn later will cover is not shaded twice.
        const auto above = std::upper_bound(occluderEntries_.begin(), occluderEntries_.end(), i);
        // Only occluders from entries after this one count, so an image does not cut itself away.
        // With occluderEntries_ of 2, 2, 5 and i at 2, the search skips two rectangles and leaves
        // the one of entry 5.
        covered_.Cut(
            screen_,
            std::span(occluders_).subspan(static_cast<size_t>(above - occluderEntries_.begin())),
            uncovered_);
        draw.Triangles(texture, uncovered_);
    }
    // Clip and fade persist in `draw` between calls, so they are cleared for whatever is drawn
    // next.
    draw.SetClip(std::nullopt);
    draw.SetFade({});
}

}  // namespace engine::backend
