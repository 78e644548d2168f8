/*
 * Builds the colour row from the level's pancake, then watches the pour each frame until Next may
 * appear. Show creates the pickers and selects the first; later clicks come back from the pickers
 * through ChangeColor, which updates both the game and the row. The pancake is reached through the
 * GameController found in Awake, and without either one the screen shows no pickers and no Next.
 */
#include "screens/GameWindow.h"

#include <algorithm>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/tools/InputUtils.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "profile/UserData.h"
#include "screens/OrderLabels.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::InputUtils;
using BaseModule::Tools::WindowType;

void GameWindow::Awake() {
    Window::Awake();
    _gameController = engine::FindObjectOfType<GameController>();
    if (!_gameController)
        engine::Log::Error("GameWindow found no GameController in the scene");
    if (engine::Button* next = nextButton.Get())
        _nextClick = next->onClick.Subscribe([this] { NextButtonOnClick(); });
}

void GameWindow::Show(const std::any&) {
    const Pancake* pancake = _gameController ? _gameController->Pancake() : nullptr;
    if (pancake && colorPickerTemplate) {
        for (engine::Color32 color : pancake->Colors()) {
            ColorPicker& picker =
                engine::Instantiate(*colorPickerTemplate.Get(), colorsContainer.Get());
            // Color32 channels run 0..255 and Color's 0..1, so 128 becomes about 0.5.
            picker.Initialize(engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                                            color.a / 255.0f));
            // _colors does not hold this picker yet, so its size is the picker's index. Beyond the
            // clips the last one is reused: with 3 clips the fifth picker takes min(4, 2), the
            // third clip.
            if (auto* pop = picker.GetComponent<engine::Animation>(); pop && !pop->clips.empty())
                pop->clip = pop->clips[std::min(_colors.size(), pop->clips.size() - 1)];
            _colors.emplace_back(picker);
        }
    }
    // A pancake without colours leaves the jar as it is.
    if (!_colors.empty() && _colors.front())
        ChangeColor(*_colors.front());

    if (engine::Image* pattern = patterImage.Get())
        pattern->sprite = OrderLabels::Picture(pancake);
    if (engine::Text* caption = level.Get())
        caption->text = OrderLabels::Caption(UserData::Instance().CurrentLevel());
    StatHandler::MainEvent(StatHandler::MainPourStart);
}

// Polls both the press and the fill. A press on the UI, such as on a colour picker, leaves the
// hint showing; the first press elsewhere hides it.
void GameWindow::Update() {
    // The press first: looking under the pointer costs a walk of the canvases.
    if (engine::Input::GetMouseButtonDown(0) && !InputUtils::IsPointerUnderUI())
        if (engine::GameObject* tapHint = hint.Get())
            tapHint->SetActive(false);

    // The comparison below is strict, so a fill of exactly NextFillPercent does not show Next yet.
    const Pancake* pancake = _gameController ? _gameController->Pancake() : nullptr;
    // Once shown, Next stays.
    if (pancake && pancake->FillPercent() > NextFillPercent)
        if (engine::Button* next = nextButton.Get())
            next->gameObject().SetActive(true);
}

void GameWindow::ChangeColor(ColorPicker& colorPicker) {
    if (GameController* game = _gameController.Get())
        game->ChangeColor(colorPicker.Color());
    // Compares pickers by address, not by colour, so two with equal colours are never both
    // selected. Empty references are skipped.
    for (const auto& picker : _colors)
        if (picker)
            picker->SetSelected(picker.Get() == &colorPicker);
}

void GameWindow::NextButtonOnClick() {
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(WindowType::Bake));
    // Recorded after the bake screen is asked for, and also when there is no windows manager.
    StatHandler::MainEvent(StatHandler::MainPourFinish);
}
