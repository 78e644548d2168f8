#include "content/windows/GameWindowTemplate.h"

#include "app/WindowType.h"
#include "content/CellLayout.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/ColorPicker.h"
#include "screens/GameWindow.h"

using engine::GameObject;

namespace content {

namespace {

constexpr float kPickerSize = 112;
constexpr float kPop = 0.2f;
constexpr float kStagger = 0.06f;
// No pancake has more parts than this; later pickers share the last one's delay.
constexpr int kStaggered = 6;

ColorPicker& PickerTemplate(SceneAssets& assets) {
    GameObject& root = assets.NewTemplate("ColorPicker");
    engine::RectTransform::Require(root).SetSizeDelta({kPickerSize, kPickerSize});
    const UiPlace whole{Anchor::Center, {0, 0}, {kPickerSize, kPickerSize}};
    engine::Image& deselected =
        UiBuilder::Sprited(root, "deselectedBackground", whole, "UI-picker");
    // The ring, the disc and the tick lift together when the picker is the selected one.
    engine::RectTransform& face = UiBuilder::Node(root, "Face", whole);
    // The gold ring's sprite keeps room for its shadow below it.
    engine::Image& selected =
        UiBuilder::Sprited(face.gameObject(), "selectedBackground",
                           {Anchor::Center, {0, -6}, {128, 136}}, "UI-picker selected");
    selected.gameObject().SetActive(false);
    // Painted with the batter by the picker.
    engine::Image& base = UiBuilder::Sprited(
        face.gameObject(), "colorBase", {Anchor::Center, {0, 0}, {84, 84}}, "UI-picker colour");
    engine::Image& tick = UiBuilder::Sprited(face.gameObject(), "tick",
                                             {Anchor::Center, {0, 0}, {48, 48}}, "UI-tick", false);
    tick.gameObject().SetActive(false);
    // One pop-in clip for each place in the row, each starting a little after the one before.
    engine::Animation& pop = WindowClips::PlayOnStart(
        root, WindowClips::Clip("PickerPop", kPop, {WindowClips::Pop("", kPop)}));
    for (int place = 1; place < kStaggered; ++place) {
        const float delay = kStagger * static_cast<float>(place);
        pop.clips.push_back(
            WindowClips::Clip("PickerPop", delay + kPop, {WindowClips::Pop("", kPop, delay)}));
    }
    return root.AddComponentWith<ColorPicker>([&](ColorPicker& picker) {
        picker.colorBase = base;
        picker.selectedBackground = selected;
        picker.deselectedBackground = deselected;
        picker.tick = tick;
        picker.tickOnLight = Hex(UiBuilder::kInk);
        picker.face = face;
        picker.selectedLift = 10;
    });
}

}  // namespace

BaseModule::Windows::Window& GameWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Game");
    GameObject& top = WindowParts::SafeArea(root);
    WindowParts::OrderCard card = WindowParts::SlidingCard(top);
    engine::Button& next = WindowParts::GoOnButton(top, "nextButton", "next", WindowParts::kArrow);

    GameObject& hint = WindowParts::Hint(root, "hint", {Anchor::Bottom, {0, 292}, {600, 76}},
                                         "game_hint", "Icons-hand");
    engine::RectTransform& colors =
        UiBuilder::Node(root, "colorsContainer", {Anchor::Bottom, {0, 152}, {680, 120}});
    colors.gameObject().AddComponentWith<CellLayout>([](CellLayout& row) {
        row.cellSize = {kPickerSize, kPickerSize};
        row.spacing = 16;
    });

    ColorPicker& picker = PickerTemplate(assets);
    return root.AddComponentWith<GameWindow>([&](GameWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Game);
        // Closed when the bake screen opens: kept hidden below it, the manager would show it
        // again when the bake screen closes, with Next live under the serve screen.
        w.stayInStack = false;
        w.colorPickerTemplate = picker;
        w.colorsContainer = colors.transform();
        w.nextButton = next;
        w.patterImage = card.picture;
        w.level = card.caption;
        w.hint = hint;
    });
}

}  // namespace content
