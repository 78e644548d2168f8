/*
 * Builds the progress panel between levels: a horizontal bar for the next decoration, a pan
 * picture that fills from the bottom, and the next button. Both bars come from one helper that
 * lays a filled image over a background, and the decoration bar also gets a separator template.
 * ProgressWindow receives the bars, a replacement for the pan, the button and an animation with a
 * show and a hide clip. The clips find the panel by its path from the root, so object names are
 * part of how the code works.
 */
#include "content/windows/ProgressWindowTemplate.h"

#include <string>
#include <string_view>

#include "app/WindowType.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/ProgressBarWithSeparator.h"
#include "screens/ProgressWindow.h"

using BaseModule::Tools::UI::ProgressBar;
using engine::GameObject;
using engine::Vector3;

namespace content {

namespace {

constexpr float kShow = 0.4f;
constexpr float kHide = 0.3f;
// The panel's resting place, used by the hide clip. It repeats the {0, -110} given to the panel in
// Make, and the two must change together or the panel would jump when it starts to hide.
constexpr Vector3 kPanelAt{0, -110, 0};

// Makes the mark as a template from the assets, not as a child of the bar. Both anchors are one
// point at the parent's left middle, so the size delta is the real size, 6 by 60, as tall as the
// decoration bar, and the mark's horizontal position is measured from the bar's left edge.
engine::GameObject& Separator(SceneAssets& assets) {
    GameObject& mark = assets.NewTemplate("Separator");
    auto& rect = engine::RectTransform::Require(mark);
    rect.SetAnchorMin({0, 0.5f});
    rect.SetAnchorMax({0, 0.5f});
    rect.SetSizeDelta({6, 60});
    auto& image = mark.AddComponent<engine::Image>();
    image.sprite = UiBuilder::Sprite("UI-bar separator");
    image.raycastTarget = false;
    return mark;
}

// A bar whose `progressBar` fills over its background the way `method` says; without sprite
// keys the screen sets the sprites.
template <class Bar>
Bar& MakeBar(GameObject& parent, std::string name, const UiPlace& place, std::string_view backKey,
             std::string_view fillKey, engine::Image::FillMethod method) {
    engine::Image& background =
        UiBuilder::Panel(parent, std::move(name), place, engine::Color::white(), false);
    // The fill is a child of the background, centred and of the same size, so a full bar covers
    // the background exactly.
    engine::Image& fill =
        UiBuilder::Panel(background.gameObject(), "Fill", {Anchor::Center, {0, 0}, place.size},
                         engine::Color::white(), false);
    if (!backKey.empty())
        background.sprite = UiBuilder::Sprite(backKey);
    if (!fillKey.empty())
        fill.sprite = UiBuilder::Sprite(fillKey);
    // The method and origin below count only for a Filled image.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = method;
    fill.SetFillOrigin(0);  // from the left, or from the bottom
    // The component goes on the background object, so callers that add children through the
    // returned bar place them after the fill, and they draw over it.
    return background.gameObject().AddComponentWith<Bar>([&](Bar& bar) {
        bar.progressBar = fill;
        bar.SetBackground(background);
    });
}

// Adds the animation to the root because the clip paths start there. Renaming the content object
// or the panel would leave the curves without a target. Neither clip is made the default one, so
// the window has to choose which to play.
engine::Animation& Clips(GameObject& root) {
    const std::string panel = "Content/Panel";
    // The fade takes half of kShow, so the panel is opaque after 0.2 seconds while it is still
    // growing until 0.4.
    auto show = WindowClips::Clip(
        "ShowProgressWindow", kShow,
        {WindowClips::Grow(panel, 0.8f, kShow, 1.04f), WindowClips::Fade(panel, 0, 1, kShow / 2)});
    auto hide = WindowClips::HidePanel("HideProgressWindow", panel, kPanelAt, kHide);
    auto& animation = root.AddComponent<engine::Animation>();
    animation.clips = {show, hide};
    return animation;
}

}  // namespace

BaseModule::Windows::Window& ProgressWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Progress");
    WindowParts::Dim(root, 0.5f);
    GameObject& content = WindowParts::Content(root);
    // The panel goes through Faded because the show clip has a Fade curve on it.
    GameObject& panel = WindowClips::Faded(
        WindowParts::Panel(content, "Panel", {Anchor::Center, {0, -110}, {620, 760}}));
    WindowParts::Ribbon(panel, "Title", {480, 88}, "level_complete");

    GameObject& decor =
        UiBuilder::Node(panel, "DecorGroup", {Anchor::Top, {0, -76}, {560, 150}}).gameObject();
    UiBuilder::Sprited(decor, "Gift", {Anchor::Top, {-130, 0}, {44, 44}}, "Icons-gift", false);
    UiBuilder::Label(decor, "DecorLabel", {Anchor::Top, {92, 0}, {376, 44}}, "progress_decoration",
                     UiBuilder::kLabel, Hex(WindowParts::kInk), engine::TextAnchor::MiddleLeft);
    auto& decorBar = MakeBar<ProgressBarWithSeparator>(
        decor, "unlockDecorationProgress", {Anchor::Top, {0, -64}, {520, 60}}, "UI-bar background",
        "UI-bar fill", engine::Image::FillMethod::Horizontal);
    decorBar.percent =
        UiBuilder::Caption(decorBar.gameObject(), "percent", {Anchor::Center, {0, 0}, {200, 56}},
                           UiBuilder::kHint, Hex(0xFFFFFF));
    decorBar.separator = Separator(assets);

    // The decoration group ends at 76 + 150 = 226 from the panel's top, 24 units above this one.
    // This group ends at 250 + 340 = 590, and the next button starts at 760 - 32 - 112 = 616.
    GameObject& pans =
        UiBuilder::Node(panel, "PanGroup", {Anchor::Top, {0, -250}, {560, 340}}).gameObject();
    UiBuilder::Label(pans, "PanLabel", {Anchor::Top, {0, 0}, {560, 44}}, "progress_pan",
                     UiBuilder::kLabel, Hex(WindowParts::kInk));
    const UiPlace panPlace{Anchor::Top, {0, -56}, {280, 280}};
    auto& panBar = MakeBar<ProgressBar>(pans, "unlockPanProgress", panPlace, "", "",
                                        engine::Image::FillMethod::Vertical);
    // The fill and the background must keep their proportions alike. With only one of them doing
    // so, a sprite that is not square would be stretched in one layer, and the filled part would
    // not line up with the pan behind it.
    panBar.progressBar->preserveAspect = true;
    panBar.Background()->preserveAspect = true;
    panBar.percent =
        UiBuilder::Caption(panBar.gameObject(), "percent", {Anchor::Bottom, {0, 8}, {280, 56}},
                           UiBuilder::kH1, Hex(0xFFFFFF));
    // In the pan's place: a gold star over the words, as wide as the group.
    GameObject& dummy =
        UiBuilder::Node(pans, "panDummy", {Anchor::Top, {0, -56}, {520, 280}}).gameObject();
    UiBuilder::Picture(dummy, "Star", {Anchor::Top, {0, -20}, {160, 160}}, "UI-gold star");
    UiBuilder::Label(dummy, "Text", {Anchor::Top, {0, -202}, {520, 60}}, "progress_all_pans",
                     UiBuilder::kLabel, Hex(WindowParts::kInk));
    // The replacement covers the same 56 to 336 units of the group as the pan bar, so the two are
    // not meant to show together. The bar is the one visible at the start.
    dummy.SetActive(false);

    engine::Button& next =
        UiBuilder::Button(panel, "nextButton", {Anchor::Bottom, {0, 32}, {320, 112}},
                          UiBuilder::Style::Primary, "next");
    WindowParts::AddMark(next, WindowParts::kArrow);

    engine::Animation& animation = Clips(root);
    return root.AddComponentWith<ProgressWindow>([&](ProgressWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Progress);
        // Not kept in the stack, so it doesn't come back when a later window closes.
        w.stayInStack = false;
        w.animation = animation;
        w.unlockPanProgress = panBar;
        w.unlockDecorationProgress = decorBar;
        w.nextButton = next;
        w.panDummy = dummy;
    });
}

}  // namespace content
