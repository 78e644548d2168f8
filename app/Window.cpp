/*
 * Supplies the default behaviour of a window: it finds its manager among its parents, and a back
 * button press goes through Close to the manager, which removes the window by id.
 */
#include "app/Window.h"

#include "app/WindowsManager.h"
#include "engine/core/GameObject.h"

namespace BaseModule::Windows {

bool Window::Active() const {
    return gameObject().activeSelf();
}

void Window::SetActive(bool active) {
    gameObject().SetActive(active);
}

void Window::Show(const std::any&) {}

void Window::Close() {
    onClosed.Raise();
    if (auto* manager = windowsManager.Get())
        manager->CloseWindow(id);
}

void Window::OnBackButtonPressed() {
    Close();
}

void Window::Awake() {
    windowsManager = GetComponentInParent<WindowsManager>();
    // The back button is optional; without one no subscription is made.
    if (auto* button = backButton.Get())
        backButtonClick_ = button->onClick.Subscribe([this] { OnBackButtonPressed(); });
}

void Window::OnDestroy() {}

}  // namespace BaseModule::Windows
