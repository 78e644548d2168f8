#pragma once

#include <any>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/Window.h"
#include "base/collections/EditableStack.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace BaseModule::Windows {

// Opens screens from their templates by id, keeps the open ones on a stack, queues popups while
// another popup shows and gives the back key to the top window (to a panel it shows over
// itself first). One manager lives for the whole run; a later one destroys itself.
class WindowsManager : public engine::Behaviour {
public:
    struct PopupWindowData {
        int id = 0;
        std::any params;
    };

    // Editor-set.
    std::vector<engine::Ref<Window>> windows;
    bool canExit = false;

    // The new window, or empty when the request was queued behind a showing popup. Throws
    // std::out_of_range when no template has the id. Keep the result only while it is open.
    engine::Ref<Window> OpenWindow(int id, std::any parameters = {});
    void CloseWindow(int id);
    // Closes by id; does not raise the window's onClosed.
    void CloseWindow(const Window& window);
    engine::Ref<Window> GetOpennedWindow(int id) const;
    // Kept for the interface; dialogs are not used by the game.
    void OpenDialog(const std::string& title, const std::string& text, const std::string& okBtnText,
                    std::function<void()> okAction, const std::string& cancelBtnText,
                    std::function<void()> cancelAction);

    // The open windows, bottom first.
    const Tools::Collections::EditableStack<engine::Ref<Window>>& OpenWindows() const {
        return _windowsStack;
    }
    size_t QueuedPopupCount() const { return _popupQueue.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<Window> GetFirstNotPopupWindow() const;
    void Exit();

    std::map<int, engine::Ref<Window>> _windowTemplates;
    Tools::Collections::EditableStack<engine::Ref<Window>> _windowsStack;
    std::deque<PopupWindowData> _popupQueue;
    static inline engine::Ref<WindowsManager> _instance;
};

}  // namespace BaseModule::Windows
