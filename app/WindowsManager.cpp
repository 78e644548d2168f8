/*
 * Opens and closes screens by id, keeping the open ones on a stack and copying each from its
 * template. A full screen hides or closes the window on top of the stack, while a popup leaves it
 * visible. A popup requested while another is on top waits in a queue, and closing the top popup
 * opens the next one. The Escape key is handled here and passed to the top window.
 */
#include "app/WindowsManager.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace BaseModule::Windows {

// A second manager destroys its object and returns before it registers templates, so the first one
// stays in charge across scene loads.
void WindowsManager::Awake() {
    if (_instance && _instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = *this;
    engine::DontDestroyOnLoad(gameObject());
    for (const engine::Ref<Window>& window : windows) {
        if (!window)
            continue;
        if (!_windowTemplates.emplace(window->id, window).second)
            throw std::logic_error(engine::Format(
                "Window with id {0} is assigned twice in windows manager", window->id));
    }
}

// Returns an empty reference when the popup was only queued, so callers must check it.
engine::Ref<Window> WindowsManager::OpenWindow(int id, std::any parameters) {
    auto found = _windowTemplates.find(id);
    if (found == _windowTemplates.end() || !found->second)
        throw std::out_of_range(
            engine::Format("Window with id {0} not assign in windows manager", id));
    const Window& windowTemplate = *found->second;

    if (engine::Ref<Window> top = _windowsStack.Peek()) {
        if (!windowTemplate.isPopup) {
            if (top->stayInStack)
                top->SetActive(false);
            else
                CloseWindow(top->id);
        } else if (top->isPopup) {
            _popupQueue.push_back({id, std::move(parameters)});
            return {};
        }
    }

    Window& window = engine::Instantiate(windowTemplate, &transform());
    engine::Ref<Window> opened(window);
    // Show runs before the push, so a lookup made from inside it does not find this window yet.
    window.Show(parameters);
    _windowsStack.Push(opened);
    return opened;
}

void WindowsManager::CloseWindow(int id) {
    auto& items = _windowsStack.Items();
    int index = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->id == id) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0)
        return;
    // A copy of the reference, since the stack entry is removed below while the window is still
    // needed.
    engine::Ref<Window> closing = items[static_cast<size_t>(index)];

    if (index == _windowsStack.Count() - 1) {
        // The pop must come before the next popup opens: with the closing popup still on top,
        // OpenWindow would queue the next one again.
        _windowsStack.Pop();
        if (closing->isPopup && !_popupQueue.empty()) {
            PopupWindowData next = std::move(_popupQueue.front());
            _popupQueue.pop_front();
            OpenWindow(next.id, std::move(next.params));
        } else if (engine::Ref<Window> top = _windowsStack.Peek()) {
            top->SetActive(true);
        }
        // Checked again because the calls above run window code, which may already have destroyed
        // it.
        if (closing)
            engine::Destroy(closing->gameObject());
        return;
    }

    _windowsStack.RemoveAt(index);
    engine::Destroy(closing->gameObject());
    // Closing a window below the top matters only when a popup is on top, as the screen behind it
    // shows. With A, B and a popup stacked, closing B brings back A, which was hidden when B
    // opened.
    engine::Ref<Window> top = _windowsStack.Peek();
    if (top && top->isPopup)
        if (engine::Ref<Window> beneath = GetFirstNotPopupWindow())
            beneath->SetActive(true);
}

void WindowsManager::CloseWindow(const Window& window) {
    CloseWindow(window.id);
}

engine::Ref<Window> WindowsManager::GetOpennedWindow(int id) const {
    for (const engine::Ref<Window>& window : _windowsStack.Items())
        if (window && window->id == id)
            return window;
    return {};
}

engine::Ref<Window> WindowsManager::GetFirstNotPopupWindow() const {
    const auto& items = _windowsStack.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it && !(*it)->isPopup)
            return *it;
    return {};
}

void WindowsManager::OpenDialog(const std::string&, const std::string&, const std::string&,
                                std::function<void()>, const std::string&, std::function<void()>) {}

void WindowsManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    engine::Ref<Window> top = _windowsStack.Peek();
    // An open panel takes the key first, even when its window is the last one, so the press does
    // not quit the game.
    if (top && top->ClosePanel())
        return;
    if (_windowsStack.Count() == 1) {
        if (canExit)
            Exit();
    } else if (top) {
        top->OnBackButtonPressed();
    }
}

void WindowsManager::Exit() {
    engine::Application::Quit();
}

}  // namespace BaseModule::Windows
