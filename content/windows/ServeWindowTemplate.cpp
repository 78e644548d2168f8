#include "content/windows/ServeWindowTemplate.h"

#include "app/WindowType.h"
#include "content/windows/WindowParts.h"
#include "screens/ServeWindow.h"

using engine::GameObject;

namespace content {

BaseModule::Windows::Window& ServeWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Serve");
    GameObject& top = WindowParts::SafeArea(root);
    WindowParts::OrderCard card = WindowParts::SlidingCard(top);
    engine::Button& done = WindowParts::GoOnButton(top, "doneButton", "done", WindowParts::kTick);
    // Shown with Done, once the toppings can be used. It hangs from the middle, as the kitchen
    // does, so that on taller screens it stays just above the dispensers instead of sliding
    // down over them with the bottom edge.
    GameObject& hint = WindowParts::Hint(root, "hint", {Anchor::Center, {0, -302}, {600, 76}},
                                         "serve_hint", "Icons-hand");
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
