#include "content/windows/ServeWindowTemplate.h"

#include "app/WindowType.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/ServeWindow.h"

using engine::GameObject;

namespace content {

namespace {

constexpr float kCardSlide = 0.25f;
constexpr float kDonePop = 0.3f;

}  // namespace

BaseModule::Windows::Window& ServeWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Serve");
    GameObject& top = WindowParts::SafeArea(root);
    GameObject& cardMotion = UiBuilder::Mover(top, "Card", {Anchor::TopLeft, {0, 0}, {0, 0}});
    WindowParts::OrderCard card = WindowParts::Card(cardMotion);
    WindowClips::PlayOnStart(
        cardMotion,
        WindowClips::Clip("CardIn", kCardSlide,
                          {WindowClips::Move("", {-260, 0, 0}, {0, 0, 0}, kCardSlide)}));

    engine::Button& done =
        UiBuilder::Button(top, "doneButton", {Anchor::TopRight, {-24, -40}, {256, 112}},
                          UiBuilder::Style::Primary, "done");
    WindowClips::PlayOnStart(
        done.gameObject(),
        WindowClips::Clip("DonePop", kDonePop, {WindowClips::Pop("", kDonePop)}));
    done.gameObject().SetActive(false);
    // Shown with Done, once the toppings can be used.
    GameObject& hint =
        WindowParts::Hint(root, "hint", {Anchor::Bottom, {0, 300}, {600, 76}}, "serve_hint");
    hint.SetActive(false);

    return root.AddComponentWith<ServeWindow>([&](ServeWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Serve);
        w.stayInStack = false;
        w.orderNumber = card.caption;
        w.hint = hint;
        w.orderIcon = card.picture;
        w.doneButton = done;
    });
}

}  // namespace content
