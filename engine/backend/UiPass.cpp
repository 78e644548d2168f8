#include "engine/backend/UiPass.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/backend/TextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

namespace engine::backend {

namespace {

// The screen box around a rectangle of the element's own space.
Rect ScreenBox(const Matrix4x4& matrix, const Rect& local) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vector2 corner : {local.min(), local.max(), Vector2(local.xMin(), local.yMax()),
                           Vector2(local.xMax(), local.yMin())}) {
        const Vector3 p = matrix.MultiplyPoint3x4({corner.x, corner.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// How many screen pixels a unit upwards of the element's space is.
float UpScale(const Matrix4x4& matrix) {
    const Vector3 up = matrix.MultiplyVector({0, 1, 0});
    return std::sqrt(up.x * up.x + up.y * up.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    return Rect::MinMaxRect(x0, y0, std::max(x0, std::min(a.xMax(), b.xMax())),
                            std::max(y0, std::min(a.yMax(), b.yMax())));
}

}  // namespace

void UiPass::Draw(World& world, Draw2D& draw) {
    Canvas::RootCanvases(world, canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->RefreshLayout();
        Visit(canvas->gameObject(), RectTransform::LocalToWorld(canvas->transform().parent()),
              nullptr, std::nullopt, true, 0, draw);
    }
    draw.SetClip(std::nullopt);
}

// Pre-order, as the raycaster walks: parents under their children, earlier siblings under
// later ones.
void UiPass::Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
                   std::optional<Rect> clip, bool isRoot, float canvasScale, Draw2D& draw) {
    if (!object.activeSelf())
        return;
    const UIElement element = UIElement::Read(object);
    if (element.Hidden(isRoot))
        return;
    const Transform& t = object.transform();
    const Matrix4x4 matrix =
        parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    if (isRoot)
        canvasScale = UpScale(matrix);
    const RectTransform* rect = element.rect;
    Vector2 size;
    if (rect) {
        size = rect->SizeInParent(parentSize ? *parentSize : Vector2::zero());
        if (element.masks) {
            const Rect box = ScreenBox(matrix, Rect(-Vector2::Scale(rect->pivot(), size), size));
            clip = clip ? Intersect(*clip, box) : box;
        }
    }
    if (clip && (clip->width <= 0 || clip->height <= 0))
        return;  // masked away whole

    object.ForEachComponent([&](Component& component) {
        Graphic* graphic = element.hasGraphic ? ComponentCast<Graphic>(component) : nullptr;
        if (!graphic || !graphic->isActiveAndEnabled())
            return;
        draw.SetClip(clip);
        if (const auto* text = ComponentCast<Text>(component)) {
            if (text->text.empty() || !rect)
                return;
            // Type keeps its height through the canvas scale. A label that its own or a parent's
            // scale grows or shrinks (a pulse, a pop-in) keeps the layout made at the canvas
            // scale and draws it scaled, rather than being laid out again every frame.
            const TextStyle style = TextStyle::Of(*text, canvasScale);
            const float scale = UpScale(matrix) / canvasScale;
            if (style.pixelSize <= 0 || !(scale > 0))
                return;
            const Rect area(-Vector2::Scale(rect->pivot(), size), size);
            const Color color = text->drawColor();
            Color ring = text->outlineColor;
            ring.a *= color.a;
            // The box at the canvas scale, from its corner on the screen.
            const Rect box(ScreenBox(matrix, area).min(), size * canvasScale);
            draw.Text(text->text, box, style, color, ring, scale);
            return;
        }
        local_.clear();
        try {
            graphic->PopulateMesh(local_);
        } catch (const std::exception& e) {
            // A graphic set up wrongly is left out; the rest of the screen still draws.
            if (reported_.insert(e.what()).second)
                Log::Error(Format("Cannot draw {0}: {1}", object.name(), e.what()));
            return;
        }
        if (local_.empty())
            return;
        screen_.clear();
        for (const UIVertex& v : local_) {
            const Vector3 p = matrix.MultiplyPoint3x4({v.position.x, v.position.y, 0});
            screen_.push_back(
                {p.x, p.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        }
        std::shared_ptr<Texture2D> texture;
        if (const auto* image = ComponentCast<Image>(component); image && image->activeSprite())
            texture = image->activeSprite()->texture();
        draw.Triangles(texture, screen_);
    });
    for (size_t i = 0; i < object.childCount(); ++i)
        Visit(object.child(i), matrix, rect ? &size : nullptr, clip, false, canvasScale, draw);
}

}  // namespace engine::backend
