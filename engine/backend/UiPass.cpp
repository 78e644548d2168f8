#include "engine/backend/UiPass.h"

#include <exception>

#include "engine/backend/TextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::backend {

void UiPass::Draw(World& world, Draw2D& draw) {
    for (const CanvasWalk::Entry& entry : CanvasWalk::Of(world).entries()) {
        Graphic* graphic = entry.graphic.Get();
        if (!entry.visible || !graphic)
            continue;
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
}

}  // namespace engine::backend
