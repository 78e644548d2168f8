/*
 * Builds the unlock windows for a pan and for a decoration around one shared panel. MakePan and
 * MakeDecoration each make a template root, let Build fill it, then add their own window component
 * and hand it the icon and the two buttons. Build adds the dim before the panel and the rays
 * before the ribbon and the icon, because later siblings are drawn on top. The turn, the spin and
 * the fade are clips set to play when their object first runs, so no code here starts them.
 */
#include "content/windows/UnlockWindowTemplates.h"

#include <string>

#include "ads/AdPlacements.h"
#include "app/WindowType.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/UnlockDecorationWindow.h"
#include "screens/UnlockPanWindow.h"

using BaseModule::Tools::WindowType;
using engine::GameObject;
using engine::Vector3;

namespace content {

namespace {

// The parts a window component is wired to. The dim, the rays and the ribbon are left out because
// nothing here uses them after Build.
struct Layout {
    engine::Ref<engine::Image> icon;
    engine::Ref<AdsModule::RewardedVideoButton> take;
    engine::Ref<engine::Button> skip;
};

Layout Build(GameObject& root, const std::string& title, int32_t placement) {
    WindowParts::Dim(root, 0.6f);
    GameObject& panel = WindowParts::Panel(WindowParts::Content(root), "Panel",
                                           {Anchor::Center, {0, -110}, {620, 760}});
    // The rays and the icon turn about their middles, the icon's, 286 below the panel's top;
    // the rays come first so that the title ribbon is drawn over them.
    const UiPlace around{Anchor::Top, {0, -286}, {420, 420}, engine::Vector2{0.5f, 0.5f}};
    GameObject& rays = UiBuilder::Sprited(panel, "Rays", around, "UI-rays", false).gameObject();
    // Linear keys from 0 to -360 over 6 seconds turn the rays 60 degrees a second. Both ends are
    // the same pose, so the loop restarts without a jump.
    WindowClips::PlayOnStart(rays,
                             WindowClips::Clip("Turn", 6.0f,
                                               {{"",
                                                 engine::AnimationCurve::Property::LocalEulerAngles,
                                                 {{0, Vector3::zero()}, {6.0f, {0, 0, -360}}}}},
                                               {}, true));

    WindowParts::Ribbon(panel, "Title", {480, 88}, title);

    Layout made;
    made.icon =
        UiBuilder::Picture(panel, "icon", {Anchor::Top, around.pos, {360, 360}, around.pivot});
    // The clip and both its curves share this length: the icon peaks at 1.08 times its size at
    // 0.35 s and stands upright at its own size at 0.5 s.
    constexpr float spin = UnlockWindowTemplates::kSpinClip;
    WindowClips::PlayOnStart(made.icon->gameObject(),
                             WindowClips::Clip("SpinIn", spin,
                                               {WindowClips::SpinIn("", 270, spin),
                                                WindowClips::Grow("", 0, spin, 1.08f)}));
    made.take = WindowParts::RewardButton(panel, "takeButton", {Anchor::Top, {0, -500}, {460, 120}},
                                          "take_button", placement);
    made.skip = UiBuilder::Button(panel, "skipButton", {Anchor::Top, {0, -636}, {300, 96}},
                                  UiBuilder::Style::Secondary, "skip_button",
                                  UiBuilder::kSmallButton, false);
    WindowClips::PlayOnStart(
        WindowClips::Faded(made.skip->gameObject()),
        WindowClips::Clip("SkipIn", 0.3f, {WindowClips::Fade("", 0, 1, 0.3f)}));
    // Switched off once its fade is attached. An inactive object does not run, so SkipIn waits and
    // plays when the button is first shown.
    made.skip->gameObject().SetActive(false);
    return made;
}

}  // namespace

BaseModule::Windows::Window& UnlockWindowTemplates::MakePan(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "UnlockPan");
    Layout layout =
        Build(root, "unlock_pan_title", AdsModule::AdPlacements::TakePanRewardPlacement);
    return root.AddComponentWith<UnlockPanWindow>([&](UnlockPanWindow& w) {
        w.id = static_cast<int>(WindowType::UnlockPan);
        w.stayInStack = false;
        w.panIcon = layout.icon;
        w.takeButton = layout.take;
        w.skipButton = layout.skip;
    });
}

// Same steps as MakePan. The title key, the ad placement, the window id and the component type
// differ, and the icon goes to decorIcon.
BaseModule::Windows::Window& UnlockWindowTemplates::MakeDecoration(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "UnlockDecor");
    Layout layout = Build(root, "unlock_decoration_title",
                          AdsModule::AdPlacements::TakeDecorationRewardPlacement);
    return root.AddComponentWith<UnlockDecorationWindow>([&](UnlockDecorationWindow& w) {
        w.id = static_cast<int>(WindowType::UnlockDecor);
        w.stayInStack = false;
        w.decorIcon = layout.icon;
        w.takeButton = layout.take;
        w.skipButton = layout.skip;
    });
}

}  // namespace content
