#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/UiPlace.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace content {

// Makes the rect transforms, images, labels and buttons of the window templates from the
// layout table's values, in the art guide's colours and type sizes.
class UiBuilder {
public:
    UiBuilder() = delete;

    // What a button is for, which sets its colours.
    enum class Style { Primary, Reward, Secondary, Unlock, Close };

    // Type sizes, in canvas units.
    static constexpr int kDisplay = 46;
    static constexpr int kH1 = 40;
    static constexpr int kButton = 36;
    static constexpr int kSmallButton = 30;
    static constexpr int kHint = 28;
    static constexpr int kLabel = 26;
    static constexpr int kSmall = 22;
    static constexpr int kNumbers = 34;
    static constexpr int kAward = 60;
    // The least a label of a size shrinks to, to fit its box.
    static constexpr int MinSize(int fontSize) { return std::max(18, fontSize * 3 / 4); }
    // Ink, and the outline white type gets on colour (a stroke that wide across its edge).
    static constexpr uint32_t kInk = 0x4A2C17;
    static constexpr float kOutline = 6;
    static constexpr float kSmallOutline = 5;
    // Canvas units a button's label keeps from its sides.
    static constexpr float kLabelInset = 20;
    // The darker lip under a button's face; the label sits on the face.
    static constexpr float kLip = 8;

    static engine::Vector2 AnchorPoint(Anchor anchor);

    static engine::RectTransform& Node(engine::GameObject& parent, std::string name,
                                       const UiPlace& place);
    // Moves an element to `place`.
    static void Place(engine::RectTransform& rect, const UiPlace& place);
    // Covers the parent's whole rectangle.
    static engine::RectTransform& Stretch(engine::GameObject& parent, std::string name);
    // A node at `place` with a full-size child "Motion" that clips move and scale: the child
    // rests at the origin whatever the screen size. Returns the child.
    static engine::GameObject& Mover(engine::GameObject& parent, std::string name,
                                     const UiPlace& place);
    // A plain rectangle of colour; it catches the pointer unless told not to.
    static engine::Image& Panel(engine::GameObject& parent, std::string name, const UiPlace& place,
                                engine::Color color, bool raycastTarget = true);
    // An image showing the registry's sprite `spriteKey` over the whole rectangle, sliced when
    // the sprite has a border.
    static engine::Image& Sprited(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, std::string_view spriteKey,
                                  bool raycastTarget = true);
    // A node at `place` whose first child "Face" shows a sprite with panel()'s margins
    // (draw_art.py's panels and the caption pill), grown by those margins, so that the drawn edge
    // lies on the place and the shadow falls below it. Children added to the node keep to the
    // place. Returns the face.
    static engine::Image& Framed(engine::GameObject& parent, std::string name, const UiPlace& place,
                                 std::string_view spriteKey, bool raycastTarget = true);
    // The sprite of `spriteKey` from the registry, kept at its own aspect; an empty key leaves
    // the image for code to fill.
    static engine::Image& Picture(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, std::string_view spriteKey = {});
    // A label whose text comes from the localization key.
    static engine::Text& Label(engine::GameObject& parent, std::string name, const UiPlace& place,
                               std::string key, int fontSize, engine::Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               bool upperCase = false);
    // A label that code writes (numbers, order captions). It stays on one line and shrinks to
    // fit its box; white type gets an ink outline.
    static engine::Text& Caption(engine::GameObject& parent, std::string name, const UiPlace& place,
                                 int fontSize, engine::Color color,
                                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A coloured button with a localized label (no label for an empty key), in capitals
    // unless told otherwise.
    static engine::Button& Button(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, Style style, std::string labelKey,
                                  int fontSize = kButton, bool upperCase = true);

    // The registry's sprite, or nothing (with the registry's warning).
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view key);
};

}  // namespace content
