/*
 * Builds the order screen and returns the OrderWindow component on its root. Coins and the store
 * button hang from the safe area, while the bubble and the hint hang from the root itself. Two
 * clips work in turn: the root's short OpenOrder clip carries an event named ShowOrder at time 0,
 * and the bubble has its own clip for growing into place. The bubble's animation is not started
 * here but handed to the window as showOrderAnimation.
 */
#include "content/windows/OrderWindowTemplate.h"

#include "app/WindowType.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/OrderWindow.h"

using engine::GameObject;
using engine::Vector3;

namespace content {

BaseModule::Windows::Window& OrderWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Order");
    GameObject& top = WindowParts::SafeArea(root);
    WindowParts::CoinsPlate(top, {Anchor::TopLeft, {24, -24}, {236, 84}});

    engine::Button& store =
        UiBuilder::Button(top, "storeButton", {Anchor::TopRight, {-24, -24}, {140, 140}},
                          UiBuilder::Style::Secondary, "store", UiBuilder::kSmall);
    UiBuilder::Sprited(store.gameObject(), "Shop", {Anchor::Top, {0, -12}, {80, 80}}, "Icons-shop",
                       false);
    // The pivot is the badge's middle, so its centre lies 6 units in from the button's corner.
    // With a half size of 24 it sticks out 18 units past both edges.
    GameObject& badge =
        UiBuilder::Sprited(store.gameObject(), "storeAttention",
                           {Anchor::TopRight, {-6, -6}, {48, 48}, engine::Vector2{0.5f, 0.5f}},
                           "Badges-attention", false)
            .gameObject();
    // The label sits under the shop, above the lip, and "МАГАЗИН" needs a little less than the
    // small size across the square.
    engine::Text& label = *store.GetComponentInChildren<engine::Text>();
    // The shop picture takes 12 to 92 units from the button's top. A 36-unit label raised 12 from
    // the bottom starts at 140 - 12 - 36 = 92, right where the picture ends.
    UiBuilder::Place(label.rectTransform(),
                     {Anchor::Bottom, {0, 12}, {140 - 2 * UiBuilder::kLabelInset, 36}});
    label.minFontSize = 16;

    // The bubble is only a picture: taps go through it to the kitchen.
    const Vector3 bubbleAt{0, -80, 0};
    // Framed returns an image inside the framed object, so the parent is taken to get the whole
    // bubble; the tail, number, icon and animation must go there to move as one. The position
    // given here has to equal bubbleAt, where the clip leaves the bubble.
    GameObject& bubble =
        *UiBuilder::Framed(root, "OrderBubble", {Anchor::Center, {0, -80}, {520, 540}}, "UI-bubble",
                           false)
             .gameObject()
             .parent();
    // The tail's foot, 8 units up its picture, covers the card's edge on the bubble's top.
    UiBuilder::Sprited(bubble, "Tail", {Anchor::Top, {0, -8}, {96, 68}, engine::Vector2{0.5f, 0}},
                       "UI-bubble tail", false);
    engine::Text& number =
        UiBuilder::Caption(bubble, "orderNumber", {Anchor::Top, {0, -24}, {440, 60}},
                           UiBuilder::kH1, Hex(WindowParts::kInk));
    // The icon's centre is 270 + 36 = 306 from the bubble's top, so it covers 106 to 506. The
    // number above ends at 24 + 60 = 84, leaving 22 units between them.
    engine::Image& icon =
        UiBuilder::Picture(bubble, "orderIcon", {Anchor::Center, {0, -36}, {400, 400}});
    // It grows out of the buyer's head, above it.
    auto& grow = bubble.AddComponent<engine::Animation>();
    // The move takes 0.45 * 0.7 = 0.315 seconds, so the bubble reaches its place first and
    // finishes growing there during the last 0.135 seconds.
    grow.clip =
        WindowClips::Clip("ShowOrder", kBubbleClip,
                          {WindowClips::Grow("", 0.2f, kBubbleClip, 1.08f),
                           WindowClips::Move("", {0, 290, 0}, bubbleAt, kBubbleClip * 0.7f)});
    grow.clips = {grow.clip};

    GameObject& hint = WindowParts::Hint(root, "hint", {Anchor::Bottom, {0, 156}, {600, 80}},
                                         "order_hint", "Icons-hand");
    // The scale goes from 1 to 1.06 at 0.6 seconds and back to 1 at 1.2. Equal first and last keys
    // let the pulse repeat without a jump.
    WindowClips::PlayOnStart(
        hint, WindowClips::Clip("Pulse", 1.2f,
                                {{"",
                                  engine::AnimationCurve::Property::LocalScale,
                                  {{0, Vector3::one(), engine::Easing::EaseInOut},
                                   {0.6f, Vector3::one() * 1.06f, engine::Easing::EaseInOut},
                                   {1.2f, Vector3::one()}}}},
                                {}, true));

    // The screen's own clip: its start shows the order.
    WindowClips::PlayOnStart(root, WindowClips::Clip("OpenOrder", 0.01f, {}, {{0, "ShowOrder"}}));

    return root.AddComponentWith<OrderWindow>([&](OrderWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Order);
        // Kept in the stack so that this screen shows again when a window above it closes.
        w.stayInStack = true;
        w.storeConfig = assets.storeConfig;
        w.orderIcon = icon;
        w.showOrderAnimation = grow;
        w.hint = hint;
        w.topBand = top;
        w.orderNumber = number;
        w.storeButton = store;
        w.storeAttention = badge;
    });
}

}  // namespace content
