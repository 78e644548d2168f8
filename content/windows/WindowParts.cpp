/*
 * Builds the pieces that window templates have in common: roots, covers, panels, ribbons, counters
 * and buttons. A template starts with Root, hangs full-screen layers from it and fills them with
 * the rest; most pieces go through UiBuilder and then adjust sizes and offsets worked out from the
 * place they are given. Entrances are WindowClips clips that play when their object first runs.
 * Buttons have a face above a lip, so what lies on a face is raised by half the lip to look
 * centred.
 */
#include "content/windows/WindowParts.h"

#include "content/Hex.h"
#include "content/ScreenRoot.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "screens/CoinsPlate.h"

using engine::GameObject;

namespace content {

// The screen's name serves twice: with " window" added it names the template, and unchanged it
// goes to the ScreenRoot component, which SafeArea later looks up on this same object.
GameObject& WindowParts::Root(SceneAssets& assets, const std::string& screen) {
    GameObject& root = assets.NewTemplate(screen + " window");
    // Laid out at the reference size; the window covers the canvas once it opens.
    auto& rect = engine::RectTransform::Require(root);
    rect.SetSizeDelta(ScreenRoot::kReferenceSize);
    root.AddComponentWith<ScreenRoot>([&](ScreenRoot& fit) { fit.screen = screen; });
    return root;
}

GameObject& WindowParts::SafeArea(GameObject& root) {
    engine::RectTransform& area = UiBuilder::Stretch(root, "SafeArea");
    // Needs a root made by Root, since the ScreenRoot there is used without a check. It is given
    // the area so that it can refer to it later.
    root.GetComponent<ScreenRoot>()->safeArea = area;
    return area.gameObject();
}

GameObject& WindowParts::Content(GameObject& root) {
    return UiBuilder::Stretch(root, "Content").gameObject();
}

void WindowParts::Dim(GameObject& parent, float alpha) {
    constexpr float kFadeIn = 0.2f;
    GameObject& object = UiBuilder::Stretch(parent, "Dim").gameObject();
    // The colour carries the final `alpha` while the group fades from 0 to 1, so the dim settles
    // at `alpha` itself, such as 0.6, whatever the fade does.
    object.AddComponent<engine::Image>().color = Hex(0x1A0F08, alpha);
    WindowClips::PlayOnStart(
        WindowClips::Faded(object),
        WindowClips::Clip("DimIn", kFadeIn, {WindowClips::Fade("", 0, 1, kFadeIn)}));
}

void WindowParts::TapShield(GameObject& parent) {
    // A clear cover costs the UI pass nothing: it draws no pixels.
    UiBuilder::Stretch(parent, "TapShield").gameObject().AddComponent<engine::Image>().color =
        Hex(0xFFFFFF, 0);
}

GameObject& WindowParts::Panel(GameObject& parent, std::string name, const UiPlace& place) {
    // Framed hands back a piece one level down; its parent is the whole panel, which callers fill
    // and place things against.
    return *UiBuilder::Framed(parent, std::move(name), place, "UI-panel").gameObject().parent();
}

GameObject& WindowParts::CoinsPlate(GameObject& parent, const UiPlace& place) {
    GameObject& plate =
        UiBuilder::Sprited(parent, "CoinsPlate", place, "UI-coins plate").gameObject();
    // The coin in the round left end, the number after it.
    const float height = place.size.y;
    // Leaves 8 units around the coin. On a 240 by 72 plate the coin is 56 wide, from 8 to 64, and
    // the number runs from 72 to 220, keeping 20 clear at the right end.
    const float side = height - 16;
    UiBuilder::Sprited(plate, "Coin", {Anchor::Left, {8, 0}, {side, side}}, "Icons-coin", false);
    engine::Text& number = UiBuilder::Caption(
        plate, "Coins", {Anchor::Left, {height, 0}, {place.size.x - height - 20, side}},
        UiBuilder::kNumbers, Hex(0xFFFFFF), engine::TextAnchor::MiddleLeft);
    number.text = std::string(1, '0');
    // The leading :: is needed because inside this class the plain name means the method, not the
    // component.
    plate.AddComponentWith<::CoinsPlate>([&](::CoinsPlate& c) { c.coins = number; });
    return plate;
}

GameObject& WindowParts::Hint(GameObject& parent, std::string name, const UiPlace& place,
                              std::string key, std::string_view iconKey) {
    GameObject& pill =
        UiBuilder::Sprited(parent, std::move(name), place, "UI-hint pill", false).gameObject();
    const float side = place.size.y - 24;
    UiBuilder::Sprited(pill, "Icon", {Anchor::Left, {24, 0}, {side, side}}, iconKey, false);
    // Centred on the pill, and as far from its right end as the icon is from its left.
    const float room = place.size.x - 2 * (24 + side + 8);
    UiBuilder::Label(pill, "Text", {Anchor::Center, {0, 0}, {room, place.size.y - 8}},
                     std::move(key), UiBuilder::kHint, Hex(0xFFFFFF));
    return pill;
}

engine::Text& WindowParts::Ribbon(GameObject& panel, std::string name, engine::Vector2 size,
                                  std::string key) {
    // The sprite reaches past the face for the notched ends and the shadow (draw_art.py's
    // RIBBON_MARGINS); the face is centred on the panel's top edge.
    constexpr float kSide = 30, kTop = 2, kBottom = 14;
    // A 480 by 88 face gives a 540 by 104 sprite. Its middle goes 6 below the panel's top edge,
    // because the bottom margin is 12 deeper than the top one, and that puts the face's own middle
    // on the edge. The text is then raised by the same 6 to sit on the face.
    const engine::Vector2 whole = size + engine::Vector2{2 * kSide, kTop + kBottom};
    GameObject& ribbon =
        UiBuilder::Sprited(
            panel, std::move(name),
            {Anchor::Top, {0, (kTop - kBottom) / 2}, whole, engine::Vector2{0.5f, 0.5f}},
            "UI-ribbon", false)
            .gameObject();
    // The title keeps to the face.
    const UiPlace inside{Anchor::Center,
                         {0, (kBottom - kTop) / 2},
                         size - engine::Vector2{2 * UiBuilder::kLabelInset, 16}};
    // Without a key the text stays a plain caption for the caller to fill in; with one it is a
    // localized label.
    if (key.empty())
        return UiBuilder::Caption(ribbon, "Text", inside, UiBuilder::kH1, Hex(0xFFFFFF));
    return UiBuilder::Label(ribbon, "Text", inside, std::move(key), UiBuilder::kH1, Hex(0xFFFFFF));
}

AdsModule::RewardedVideoButton& WindowParts::RewardButton(GameObject& parent, std::string name,
                                                          const UiPlace& place, std::string key,
                                                          int32_t placement) {
    engine::Button& button =
        UiBuilder::Button(parent, std::move(name), place, UiBuilder::Style::Reward, std::move(key));
    // The badge's screen 50 units wide, its middle 54 in from the left, on the face above the
    // lip.
    constexpr float kSide = 62, kLeft = 23, kLip = UiBuilder::kLip;
    UiBuilder::Sprited(button.gameObject(), "VideoBadge",
                       {Anchor::Left, {kLeft, kLip / 2}, {kSide, kSide}}, "Icons-video", false);
    // The label takes the face right of the badge, level with it.
    const float room = place.size.x - (kLeft + kSide + 8) - UiBuilder::kLabelInset;
    // Moves the label that UiBuilder::Button made instead of adding another. The badge is a sprite
    // without text, so the search finds the label.
    UiBuilder::Place(
        button.GetComponentInChildren<engine::Text>()->rectTransform(),
        {Anchor::Right, {-UiBuilder::kLabelInset, kLip / 2}, {room, place.size.y - kLip}});
    return button.gameObject().AddComponentWith<AdsModule::RewardedVideoButton>(
        [&](AdsModule::RewardedVideoButton& video) { video.rewardBlockId = placement; });
}

WindowParts::OrderCard WindowParts::SlidingCard(GameObject& top) {
    constexpr float kSlide = 0.25f;
    // The clip writes positions outright, so it drives this empty parent and the card beneath
    // keeps its own inset of 24. The card's right edge rests at 240, and the starting shift of
    // -260 puts it 20 units off the screen.
    GameObject& motion = UiBuilder::Mover(top, "Card", {Anchor::TopLeft, {0, 0}, {0, 0}});
    WindowClips::PlayOnStart(
        motion, WindowClips::Clip("CardIn", kSlide,
                                  {WindowClips::Move("", {-260, 0, 0}, {0, 0, 0}, kSlide)}));
    GameObject& card =
        *UiBuilder::Framed(motion, "OrderCard", {Anchor::TopLeft, {24, -24}, {216, 264}}, "UI-card")
             .gameObject()
             .parent();
    OrderCard made;
    made.caption = UiBuilder::Caption(card, "level", {Anchor::Top, {0, -12}, {196, 44}},
                                      UiBuilder::kLabel, Hex(kInk));
    made.picture = UiBuilder::Picture(card, "patterImage", {Anchor::Bottom, {0, 14}, {188, 188}});
    return made;
}

engine::Button& WindowParts::GoOnButton(GameObject& top, std::string name, std::string key,
                                        Mark mark) {
    constexpr float kPop = 0.3f;
    engine::Button& button =
        UiBuilder::Button(top, std::move(name), {Anchor::TopRight, {-24, -40}, {256, 112}},
                          UiBuilder::Style::Primary, std::move(key));
    AddMark(button, mark);
    WindowClips::PlayOnStart(button.gameObject(),
                             WindowClips::Clip("Pop", kPop, {WindowClips::Pop("", kPop)}));
    // Hidden after the mark and the clip are in place. The pop is set to play on start, so it
    // waits for the screen to activate the button.
    button.gameObject().SetActive(false);
    return button;
}

// Works on a finished button: it reads its size, adds the mark and then narrows the existing
// label. Call it once per button, since each call adds another mark.
void WindowParts::AddMark(engine::Button& button, Mark mark) {
    constexpr float kRight = 24;
    constexpr float kGap = 4;
    // Centred on the face, which sits above the lip.
    constexpr float kLip = UiBuilder::kLip;
    UiBuilder::Sprited(button.gameObject(), "Mark",
                       {Anchor::Right, {-kRight, kLip / 2}, mark.size, engine::Vector2{1, 0.5f}},
                       mark.key, false);
    // The label keeps its inset on the left and ends short of the mark.
    const engine::Vector2 face = button.GetComponent<engine::RectTransform>()->sizeDelta();
    // With the 32 wide arrow on a 256 wide button this is 196 less the label inset; with the 48
    // wide tick, 180 less it.
    const float room = face.x - UiBuilder::kLabelInset - kRight - mark.size.x - kGap;
    UiBuilder::Place(button.GetComponentInChildren<engine::Text>()->rectTransform(),
                     {Anchor::Left, {UiBuilder::kLabelInset, kLip / 2}, {room, face.y - kLip}});
}

}  // namespace content
