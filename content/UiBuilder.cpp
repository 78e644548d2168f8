/*
 * Assembles UI elements by stacking small steps: Node creates a child and Place sets its
 * rectangle, then Panel, Picture, Caption and Framed put a graphic on it, and Label and Button
 * build on those. Pictures come from the registry through Sprite at the moment of building, so the
 * registry has to exist first; without it the images keep no sprite. The returned references let
 * the caller go on adjusting the element or hang children on it.
 */
#include "content/UiBuilder.h"

#include "base/localization/LocalizedText.h"
#include "base/tools/ResourceManager.h"
#include "content/Hex.h"

using engine::Vector2;

namespace content {

namespace {

// The look of one button style. `face` shows only when the registry lacks `sprite`, and `label` is
// used only when the button has a label key.
struct ButtonColors {
    uint32_t face;
    uint32_t label;
    const char* sprite;
};

// Maps a style to its look. The switch has no default, so a compiler can point out a style added
// without a case; a value outside the enum falls through to the Primary look.
ButtonColors ColorsOf(UiBuilder::Style style) {
    switch (style) {
        case UiBuilder::Style::Primary:
            return {0x43B649, 0xFFFFFF, "Buttons-primary"};
        case UiBuilder::Style::Reward:
            return {0xFF9F1C, 0xFFFFFF, "Buttons-reward"};
        case UiBuilder::Style::Secondary:
            return {0xFFF1D6, UiBuilder::kInk, "Buttons-secondary"};
        case UiBuilder::Style::Unlock:
            return {0x3D8BEB, 0xFFFFFF, "Buttons-unlock"};
        case UiBuilder::Style::Close:
            return {0xE5484D, 0xFFFFFF, "Buttons-close"};
    }
    return {0x43B649, 0xFFFFFF, "Buttons-primary"};
}

}  // namespace

// Gives the anchor as fractions of the parent's rectangle, from (0, 0) at the bottom left to (1,
// 1) at the top right. Place also uses the result as the default pivot.
Vector2 UiBuilder::AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Top:
            return {0.5f, 1.0f};
        case Anchor::Bottom:
            return {0.5f, 0.0f};
        case Anchor::Left:
            return {0.0f, 0.5f};
        case Anchor::Right:
            return {1.0f, 0.5f};
        case Anchor::TopLeft:
            return {0.0f, 1.0f};
        case Anchor::TopRight:
            return {1.0f, 1.0f};
        case Anchor::BottomLeft:
            return {0.0f, 0.0f};
        case Anchor::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

engine::RectTransform& UiBuilder::Node(engine::GameObject& parent, std::string name,
                                       const UiPlace& place) {
    auto& rect = engine::RectTransform::Require(parent.CreateChild(std::move(name)));
    Place(rect, place);
    return rect;
}

void UiBuilder::Place(engine::RectTransform& rect, const UiPlace& place) {
    const Vector2 point = AnchorPoint(place.anchor);
    // Both anchors on one point make the size delta the element's actual size, so it doesn't
    // stretch with its parent.
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    // With the anchor's own point as pivot, offsets count from matching corners: TopRight at (-20,
    // -20) puts the element's top right corner 20 units in from the parent's on both sides.
    rect.SetPivot(place.pivot.value_or(point));
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.pos);
}

engine::RectTransform& UiBuilder::Stretch(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = engine::RectTransform::Require(object);
    // Anchors on opposite corners with a zero size delta make the rectangle equal to the parent's,
    // and it follows when the parent is resized.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::GameObject& UiBuilder::Mover(engine::GameObject& parent, std::string name,
                                     const UiPlace& place) {
    // Pivoted in its middle, so the stretched child's resting place is the origin.
    const Vector2 pivot = place.pivot.value_or(AnchorPoint(place.anchor));
    // Moving the pivot to the middle would shift the box, so the offset makes up for it. For Top,
    // size 200 x 100 and position (0, -20), the shift is (0, -50): the centre lands at -70 and the
    // top edge stays at -20.
    const Vector2 shift{(0.5f - pivot.x) * place.size.x, (0.5f - pivot.y) * place.size.y};
    UiPlace centred{place.anchor, place.pos + shift, place.size, Vector2{0.5f, 0.5f}};
    // The outer node holds the placement and only "Motion" is handed out, so animating it to and
    // from the origin never disturbs the layout.
    return Stretch(Node(parent, std::move(name), centred).gameObject(), "Motion").gameObject();
}

engine::Image& UiBuilder::Panel(engine::GameObject& parent, std::string name, const UiPlace& place,
                                engine::Color color, bool raycastTarget) {
    engine::GameObject& object = Node(parent, std::move(name), place).gameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Image& UiBuilder::Sprited(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, std::string_view spriteKey,
                                  bool raycastTarget) {
    // White shows the sprite in its own colours; if the lookup finds none, the image is left white
    // with no sprite.
    engine::Image& image =
        Panel(parent, std::move(name), place, engine::Color::white(), raycastTarget);
    image.sprite = Sprite(spriteKey);
    // Sprites with a border keep their corners at any size; the rest draw plain.
    image.type = engine::Image::Type::Sliced;
    return image;
}

engine::Image& UiBuilder::Framed(engine::GameObject& parent, std::string name, const UiPlace& place,
                                 std::string_view spriteKey, bool raycastTarget) {
    // panel() draws the edge 4 units in from the sprite's top and sides and 12 up from its
    // bottom, where the shadow shows.
    constexpr float kSide = 4, kTop = 4, kBottom = 12;
    engine::GameObject& node = Node(parent, std::move(name), place).gameObject();
    engine::RectTransform& rect = Stretch(node, "Face");
    // Offsets are measured from the corners Stretch anchored to, so the face outgrows its node: a
    // 100 x 50 node gets a 108 x 66 face, reaching 12 below and 4 past the other sides.
    rect.SetOffsetMin({-kSide, -kBottom});
    rect.SetOffsetMax({kSide, kTop});
    engine::Image& face = rect.gameObject().AddComponent<engine::Image>();
    face.raycastTarget = raycastTarget;
    face.sprite = Sprite(spriteKey);
    face.type = engine::Image::Type::Sliced;
    return face;
}

engine::Image& UiBuilder::Picture(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, std::string_view spriteKey) {
    engine::GameObject& object = Node(parent, std::move(name), place).gameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.preserveAspect = true;
    // Pictures let the pointer through, so one laid over a button doesn't block it.
    image.raycastTarget = false;
    if (!spriteKey.empty())
        image.sprite = Sprite(spriteKey);
    return image;
}

engine::Text& UiBuilder::Caption(engine::GameObject& parent, std::string name, const UiPlace& place,
                                 int fontSize, engine::Color color, engine::TextAnchor alignment) {
    engine::GameObject& object = Node(parent, std::move(name), place).gameObject();
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = alignment;
    // One line unless the layout gives it more.
    text.maxLines = 1;
    // Three quarters of the size in whole numbers, but at least 18: 36 can shrink to 27, while 22
    // would give 16 and so stops at 18.
    text.minFontSize = MinSize(fontSize);
    // The test is for exact white and ignores alpha, so a slightly tinted colour gets no outline.
    // Sizes from kButton up take the wider stroke; kSmallButton, at 30, takes the narrower one.
    if (color.r == 1 && color.g == 1 && color.b == 1) {
        text.outlineColor = Hex(kInk);
        text.outlineWidth = fontSize >= kButton ? kOutline : kSmallOutline;
    }
    text.raycastTarget = false;
    return text;
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, std::string name, const UiPlace& place,
                               std::string key, int fontSize, engine::Color color,
                               engine::TextAnchor alignment, bool upperCase) {
    // Caption sets up the look, outline and shrinking included, and the component added next
    // supplies the words from `key`.
    engine::Text& text = Caption(parent, std::move(name), place, fontSize, color, alignment);
    auto& localized = text.gameObject().AddComponent<BaseModule::Localization::LocalizedText>();
    localized.key = std::move(key);
    localized.upperCase = upperCase;
    return text;
}

engine::Button& UiBuilder::Button(engine::GameObject& parent, std::string name,
                                  const UiPlace& place, Style style, std::string labelKey,
                                  int fontSize, bool upperCase) {
    const ButtonColors colors = ColorsOf(style);
    engine::Image& face = Panel(parent, std::move(name), place, Hex(colors.face));
    // Assigns and tests at once. A sprite brings its own colours, so the face turns white to leave
    // them untinted; without one the flat style colour stays.
    if ((face.sprite = Sprite(colors.sprite)))
        face.color = engine::Color::white();
    face.type = engine::Image::Type::Sliced;
    engine::GameObject& object = face.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = face;
    if (!labelKey.empty()) {
        // Keeps the label on the face and off the lip. On a 300 x 80 button it is 260 x 72 and
        // centred 4 above the middle, so it runs from 8 above the bottom edge to the top, with 20
        // free on either side.
        Label(object, "Label",
              {Anchor::Center, {0, kLip / 2}, place.size - Vector2{2 * kLabelInset, kLip}},
              std::move(labelKey), fontSize, Hex(colors.label), engine::TextAnchor::MiddleCenter,
              upperCase);
    }
    return button;
}

// Null means no registry yet or no such sprite; callers store it as it is, and Button also falls
// back to its flat colour.
std::shared_ptr<engine::Sprite> UiBuilder::Sprite(std::string_view key) {
    const auto* registry = BaseModule::Tools::ResourceManager::Instance();
    return registry ? registry->GetSprite(key) : nullptr;
}

}  // namespace content
