/*
 * Builds the result panel and returns the ResultWindow component on its root. Make lays out the
 * verdict, the three phases, the award and the two buttons; Phase builds one phase with its pair
 * of sprites, and Clips adds the show and hide clips that move the panel. The clips address the
 * panel and the phases by path, so the names given in Make must match those in Clips. The negative
 * verdict and the continue button start hidden and are handed to the window with the rest.
 */
#include "content/windows/ResultWindowTemplate.h"

#include "ads/AdPlacements.h"
#include "app/WindowType.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/PhaseStatus.h"
#include "screens/ResultWindow.h"

using engine::GameObject;
using engine::Vector3;
using Quality = GameController::PhaseQuality;

namespace content {

namespace {

constexpr float kShow = 0.5f;
constexpr float kHide = 0.35f;
constexpr float kFadeIn = 0.3f;
// The resting place of the panel, which the show clip ends on. It must match the {0, -150} given
// to the panel in Make.
constexpr Vector3 kPanelAt{0, -150, 0};

// Builds one phase column 150 wide, with x as its offset from the panel's middle. The icon takes
// the top 104 units and the name the bottom 44, leaving 12 of the 160 between them. The icon gets
// no sprite here; PhaseStatus holds one for Ok and one for Bad.
PhaseStatus& Phase(GameObject& panel, std::string name, float x, std::string key) {
    GameObject& phase =
        UiBuilder::Node(panel, std::move(name), {Anchor::Top, {x, -150}, {150, 160}}).gameObject();
    engine::Image& icon = UiBuilder::Picture(phase, "icon", {Anchor::Top, {0, 0}, {104, 104}});
    icon.preserveAspect = false;
    UiBuilder::Label(phase, "Name", {Anchor::Bottom, {0, 0}, {150, 44}}, std::move(key),
                     UiBuilder::kLabel, Hex(WindowParts::kInk));
    return phase.AddComponentWith<PhaseStatus>([&](PhaseStatus& status) {
        status.icon = icon;
        status.sprites = {{Quality::Ok, UiBuilder::Sprite("Phases-ok")},
                          {Quality::Bad, UiBuilder::Sprite("Phases-bad")}};
    });
}

engine::Animation& Clips(GameObject& root) {
    const std::string panel = "Content/Panel";
    // The panel drops in from 300 units above: y goes from 150 to -170 at 0.3 seconds, 20 too low,
    // then settles at -150 at 0.5. The last Pop argument steps from 0.2 to 0.4, which staggers the
    // phases from left to right. The clip name comes from ResultWindow, so both sides use the same
    // one.
    auto show =
        WindowClips::Clip(ResultWindow::ShowClip, kShow,
                          {{panel,
                            engine::AnimationCurve::Property::LocalPosition,
                            {{0, kPanelAt + Vector3{0, 300, 0}, engine::Easing::EaseInOut},
                             {0.3f, kPanelAt + Vector3{0, -20, 0}, engine::Easing::EaseInOut},
                             {kShow, kPanelAt}}},
                           WindowClips::Fade(panel, 0, 1, 0.2f),
                           WindowClips::Pop(panel + "/pourPhase", 0.1f, 0.2f),
                           WindowClips::Pop(panel + "/bakePhase", 0.1f, 0.3f),
                           WindowClips::Pop(panel + "/toppingPhase", 0.1f, 0.4f)});
    auto hide = WindowClips::HidePanel(ResultWindow::HideClip, panel, kPanelAt, kHide);
    auto& animation = root.AddComponent<engine::Animation>();
    animation.clips = {show, hide};
    return animation;
}

}  // namespace

BaseModule::Windows::Window& ResultWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Result");
    // The buyer's delight shows over the panel undimmed.
    WindowParts::TapShield(root);
    GameObject& content = WindowParts::Content(root);
    GameObject& panel = WindowClips::Faded(
        WindowParts::Panel(content, "Panel", {Anchor::Center, {0, -150}, {620, 660}}));
    engine::Text& number = WindowParts::Ribbon(panel, "orderNumber", {440, 88});

    // Both verdict texts share this place, so one has to be hidden while the other shows. The good
    // one is visible at the start.
    const UiPlace verdict{Anchor::Top, {0, -68}, {572, 72}};
    GameObject& good = UiBuilder::Label(panel, "goodText", verdict, "result_good",
                                        UiBuilder::kDisplay, Hex(0x2E8B3A))
                           .gameObject();
    GameObject& bad = UiBuilder::Label(panel, "badText", verdict, "result_bad", UiBuilder::kDisplay,
                                       Hex(0xC9393E))
                          .gameObject();
    bad.SetActive(false);

    // The columns are 180 apart and 150 wide, which leaves gaps of 30. The object names here are
    // the last part of the Pop paths in Clips.
    PhaseStatus& pour = Phase(panel, "pourPhase", -180, "phase_pour");
    PhaseStatus& bake = Phase(panel, "bakePhase", 0, "phase_bake");
    PhaseStatus& topping = Phase(panel, "toppingPhase", 180, "phase_topping");

    // The award after a coin, the two together about the middle: coin-gold type in the ink
    // outline white type wears.
    UiBuilder::Sprited(panel, "Coin", {Anchor::Top, {-70, -326}, {84, 84}}, "Icons-coin", false);
    // The text's left edge is at 126 - 292 / 2 = -20 from the middle, and the coin's right edge at
    // -70 + 42 = -28. With left alignment the number therefore starts 8 units after the coin
    // whatever its length.
    engine::Text& coins =
        UiBuilder::Caption(panel, "coinsText", {Anchor::Top, {126, -326}, {292, 84}},
                           UiBuilder::kAward, Hex(0xFFC83D), engine::TextAnchor::MiddleLeft);
    coins.outlineColor = Hex(UiBuilder::kInk);
    coins.outlineWidth = UiBuilder::kOutline;
    // This button ends at 424 + 112 = 536 from the panel's top and the continue button covers 544
    // to 640, inside the panel's 660.
    auto& x3 = WindowParts::RewardButton(panel, "x3Button", {Anchor::Top, {0, -424}, {460, 112}},
                                         "x3_button", AdsModule::AdPlacements::X3RewardPlacement);
    engine::Button& next =
        UiBuilder::Button(panel, "continueButton", {Anchor::Top, {0, -544}, {300, 96}},
                          UiBuilder::Style::Secondary, "continue", UiBuilder::kSmallButton);
    // The fade is attached to the button itself, which is switched off just below, so it is ready
    // for the moment the button is turned on instead of being spent while the panel opens.
    WindowClips::PlayOnStart(
        WindowClips::Faded(next.gameObject()),
        WindowClips::Clip("FadeIn", kFadeIn, {WindowClips::Fade("", 0, 1, kFadeIn)}));
    next.gameObject().SetActive(false);

    engine::Animation& animation = Clips(root);
    // The lambda captures the local references, so it is meant to run during this call and not to
    // be stored.
    return root.AddComponentWith<ResultWindow>([&](ResultWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Result);
        w.stayInStack = false;
        w.gameConfig = assets.gameConfig;
        w.animation = animation;
        w.orderNumber = number;
        w.coinsText = coins;
        w.x3Button = x3;
        w.continueButton = next;
        w.goodText = good;
        w.badText = bad;
        w.pourPhase = pour;
        w.bakePhase = bake;
        w.toppingPhase = topping;
    });
}

}  // namespace content
