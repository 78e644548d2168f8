#pragma once

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace BaseModule::Windows {

class WindowsManager;

// The base of every screen. The manager makes a fresh copy of the screen's template when it
// opens and destroys it when it closes.
class Window : public engine::Behaviour {
public:
    // Editor-set.
    int id = 0;
    bool isPopup = false;
    bool stayInStack = true;
    engine::Ref<engine::Button> backButton;

    engine::Event<> onClosed;

    virtual bool Active() const;
    virtual void SetActive(bool active);
    // Called once by the manager, right after the window is created.
    virtual void Show(const std::any& parameters);
    // Tells the subscribers first, while the window is still open, then asks the manager to
    // close it.
    virtual void Close();
    virtual void OnBackButtonPressed();
    // Closes a panel the window shows over itself, which the back key closes before the
    // window; false when none is open.
    virtual bool ClosePanel() { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<WindowsManager> windowsManager;

private:
    engine::Subscription backButtonClick_;
};

}  // namespace BaseModule::Windows
