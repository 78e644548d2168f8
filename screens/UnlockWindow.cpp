/*
 * Runs the choice on an unlock screen and leaves every item-specific step to the subclass. Awake
 * subscribes to the buttons, Show draws the icon and starts the wait that reveals Skip, and a skip
 * click or a successful reward runs Skip or Take and then opens NextWindow. Both paths test _done,
 * so whichever comes first ends the choice.
 */
#include "screens/UnlockWindow.h"

#include "app/WindowsManager.h"
#include "engine/core/GameObject.h"
#include "statistics/StatHandler.h"

void UnlockWindow::Awake() {
    Window::Awake();
    if (engine::Button* skip = skipButton.Get())
        _skipClick = skip->onClick.Subscribe([this] { SkipButtonOnClick(); });
    if (AdsModule::RewardedVideoButton* take = takeButton.Get()) {
        _reward = take->RewardReceived.Subscribe([this](bool isOk) { RewardReceived(isOk); });
        // Every press counts as a request, also when no video comes of it.
        if (auto* button = take->GetComponent<engine::Button>())
            _takeClick = button->onClick.Subscribe([this] { StatHandler::AdRequested(AdGroup()); });
    }
}

void UnlockWindow::OnDestroy() {
    Window::OnDestroy();
    _skipClick.Reset();
    _reward.Reset();
    _takeClick.Reset();
}

void UnlockWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    ShowIcon();
    StartCoroutine(ShowSkipButton());
}

engine::Routine UnlockWindow::ShowSkipButton() {
    co_await engine::WaitForSeconds{SkipDelay};
    if (engine::Button* skip = skipButton.Get())
        skip->gameObject().SetActive(true);
}

void UnlockWindow::SkipButtonOnClick() {
    if (_done)
        return;
    Skip();
    MoveToNextWindow();
}

void UnlockWindow::RewardReceived(bool isOk) {
    if (!isOk || _done)
        return;
    Take();
    MoveToNextWindow();
}

void UnlockWindow::MoveToNextWindow() {
    // Nothing sets this back to false, so a reward that arrives after a skip changes nothing.
    _done = true;
    if (auto* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(NextWindow()));
}
