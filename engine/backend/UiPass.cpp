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
        if (!(v.color == local_.front().color))
            return std::nullopt;
        const Vector3 p = entry.matrix.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (!(colour.a > 0 && colour.a < 1) || !covers(Rect::MinMaxRect(x0, y0, x1, y1)))
        return std::nullopt;
    return colour;
}

ScreenFade UiPass::FindCover(World& world, int width, int height) {
    cover_ = kNoCover;
    fade_ = {};
    const std::vector<CanvasWalk::Entry>& entries = CanvasWalk::Of(world).entries();
    for (size_t i = entries.size(); i-- > 0;)
        if (const std::optional<Color> colour = CoverColour(entries[i], width, height)) {
            cover_ = i;
            fade_ = ScreenFade::Under(*colour);
            break;
        }
    return fade_;
}

void UiPass::Draw(World& world, Draw2D& draw) {
    const std::vector<CanvasWalk::Entry>& entries = CanvasWalk::Of(world).entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CanvasWalk::Entry& entry = entries[i];
        Graphic* graphic = entry.graphic.Get();
        if (!entry.visible || !graphic)
            continue;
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
            const float scale = CanvasWalk::UpScale(matrix) / entry.canvasScale;
            if (style.pixelSize <= 0 || !(scale > 0))
                continue;
            const Color color = text->drawColor();
            Color ring = text->outlineColor;
            ring.a *= color.a;
            // The box at the canvas scale, from its corner on the screen.
            const Rect box(CanvasWalk::ScreenBox(matrix, entry.area).min(),
                           entry.area.size() * entry.canvasScale);
            draw.Text(text->text, box, style, color, ring, scale);
            continue;
        }
        local_.clear();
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
        std::shared_ptr<Texture2D> texture;
        if (const auto* image = ComponentCast<Image>(*graphic); image && image->activeSprite())
            texture = image->activeSprite()->texture();
        draw.Triangles(texture, screen_);
    }
    draw.SetClip(std::nullopt);
    draw.SetFade({});
}

}  // namespace engine::backend
