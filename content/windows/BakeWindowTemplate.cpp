#include "content/windows/BakeWindowTemplate.h"

#include "app/WindowType.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "game/BakeWindow.h"
#include "game/BakingProgress.h"

using engine::GameObject;

namespace content {

namespace {

constexpr float kTrayRise = 0.3f;
// Width of the track and the base of both slider speeds, so a wider track keeps the same timing.
constexpr float kTrackWidth = 600;

// Cold, good, star and burnt, as wide as the thresholds they stand for. The slider lays the
// zones' colours under everything it holds, so the frame goes over them, showing them through
// its hole with their icons, and the marker over all.
BakingProgress& Slider(GameObject& tray) {
    engine::RectTransform& track =
        UiBuilder::Node(tray, "bakingProgress", {Anchor::Bottom, {0, 176}, {kTrackWidth, 64}});
    GameObject& object = track.gameObject();
    UiBuilder::Sprited(object, "frame", {Anchor::Center, {0, -2}, {kTrackWidth + 40, 104}},
                       "UI-bake frame", false);
    // Its tip on the track's lower edge, its head above the frame.
    engine::Image& marker = UiBuilder::Sprited(
        object, "slider", {Anchor::Left, {0, 34}, {64, 130}, engine::Vector2{0.5f, 0.5f}},
        "UI-bake marker", false);
    return object.AddComponentWith<BakingProgress>([&](BakingProgress& bake) {
        bake.parts = {
            {21, Hex(0x8CC8F0)}, {46, Hex(0xF7D56A)}, {15, Hex(0xFF9F1C)}, {18, Hex(0x5B3A2E)}};
        bake.partsContainer = track;
        // Two seconds to the right end while held; it cools a little slower.
        bake.increaseSpeed = kTrackWidth / 2.0f;
        bake.decreaseSpeed = kTrackWidth / 3.0f;
        bake.slider = marker;
    });
}

}  // namespace

BaseModule::Windows::Window& BakeWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Bake");
    GameObject& caption =
        *UiBuilder::Framed(WindowParts::SafeArea(root), "OrderCaption",
                           {Anchor::TopLeft, {24, -24}, {216, 64}}, "UI-caption pill")
             .gameObject()
             .parent();
    engine::Text& number =
        UiBuilder::Caption(caption, "orderNumber", {Anchor::Center, {0, 0}, {200, 56}},
                           UiBuilder::kLabel, Hex(WindowParts::kInk));

    GameObject& tray = UiBuilder::Mover(root, "Tray", {Anchor::Bottom, {0, 0}, {720, 400}});
    WindowClips::PlayOnStart(
        tray, WindowClips::Clip("TrayIn", kTrayRise,
                                {WindowClips::Move("", {0, -160, 0}, {0, 0, 0}, kTrayRise)}));
    // The two hints cross-fade at the first press: the window fades the first one out.
    GameObject& hint = WindowClips::Faded(WindowParts::Hint(
        tray, "hint", {Anchor::Bottom, {0, 312}, {600, 76}}, "bake_hint", "Icons-flame"));
    GameObject& bakeHint = WindowParts::Hint(
        tray, "bakeHint", {Anchor::Bottom, {0, 312}, {600, 76}}, "bake_star_hint", "Icons-flame");
    WindowClips::PlayOnStart(
        WindowClips::Faded(bakeHint),
        WindowClips::Clip("HintIn", 0.2f, {WindowClips::Fade("", 0, 1, 0.2f)}));
    bakeHint.SetActive(false);
    BakingProgress& slider = Slider(tray);

    return root.AddComponentWith<BakeWindow>([&](BakeWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Bake);
        w.stayInStack = false;
        w.gameConfig = assets.gameConfig;
        w.orderNumber = number;
        w.hint = hint;
        w.bakeHint = bakeHint;
        w.bakingProgress = slider;
    });
}

}  // namespace content
