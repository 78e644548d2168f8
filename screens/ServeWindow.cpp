/*
 * Takes the player from the flipping pancake to the finished order. The controller's event,
 * subscribed to in Awake, reveals the Done button and the topping hint; a press outside the UI
 * hides the hint again. Done gives the order to the controller and then opens the result screen.
 */
#include "screens/ServeWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/tools/InputUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "profile/UserData.h"
#include "screens/OrderLabels.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::InputUtils;
using BaseModule::Tools::WindowType;

void ServeWindow::Awake() {
    Window::Awake();
    _gameController = engine::FindObjectOfType<GameController>();
    if (GameController* game = _gameController.Get())
        _startAddToping =
            game->onStarAddToping.Subscribe([this] { GameControllerOnStartAddToping(); });
    else
        engine::Log::Error("ServeWindow found no GameController in the scene");
    if (engine::Button* done = doneButton.Get())
        _doneClick = done->onClick.Subscribe([this] { DoneButtonOnClick(); });
}

void ServeWindow::OnDestroy() {
    Window::OnDestroy();
    // The controller is a separate object and may live on, so the handler capturing this window is
    // dropped here.
    _startAddToping.Reset();
}

void ServeWindow::Show(const std::any& parameters) {
    if (engine::Text* number = orderNumber.Get())
        number->text = OrderLabels::Caption(UserData::Instance().CurrentLevel());
    // Needs the controller found in Awake; without one the picture is requested for a null
    // pancake.
    if (engine::Image* icon = orderIcon.Get())
        icon->sprite = OrderLabels::Picture(_gameController ? _gameController->Pancake() : nullptr);
    Window::Show(parameters);
}

void ServeWindow::Update() {
    // Presses on the UI are left out, so pressing a button does not dismiss the hint.
    if (engine::Input::GetMouseButtonDown(0) && !InputUtils::IsPointerUnderUI())
        if (engine::GameObject* toppingHint = hint.Get())
            toppingHint->SetActive(false);
}

void ServeWindow::GameControllerOnStartAddToping() {
    if (engine::Button* done = doneButton.Get())
        done->gameObject().SetActive(true);
    if (engine::GameObject* toppingHint = hint.Get())
        toppingHint->SetActive(true);
}

void ServeWindow::DoneButtonOnClick() {
    // The order is given before the result screen opens, because that screen reads its ratings
    // from the same controller as it is created.
    if (GameController* game = _gameController.Get())
        game->GiveOrder();
    StatHandler::MainEvent(StatHandler::MainToppingFinish);
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(WindowType::Result));
}
