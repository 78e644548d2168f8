/*
 * Turns the slider's heat into the stages of a bake and passes them to the GameController found in
 * Awake. Show switches the slider on and opens the bake phase; Update then reads the heat each
 * frame and stops, starts, burns or completes the bake. The timed ending in Update and the delayed
 * one in Loose both go through FinishBaking, which switches the slider off and so leaves Update
 * only the hints to handle.
 */
#include "game/BakeWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "profile/UserData.h"
#include "statistics/StatHandler.h"

using BakeState = GameController::BakeState;

namespace {
// Game times are frame counts times the step; the slack absorbs their last bit of rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void BakeWindow::FadeHint() {
    if (_hintFadeStart < 0)
        return;
    engine::GameObject* before = hint.Get();
    engine::CanvasGroup* group = before ? before->GetComponent<engine::CanvasGroup>() : nullptr;
    const double faded = (engine::Time::time() - _hintFadeStart + kTimeSlack) / HintFade;
    // Without a group there is nothing to fade, so the hint goes at once. With one, 0.05 s into
    // the 0.2 s fade gives faded 0.25 and alpha 0.75.
    if (!group || faded >= 1.0) {
        _hintFadeStart = -1.0;
        if (before)
            before->SetActive(false);
        // Whole again for the next time it shows.
        if (group)
            group->SetAlpha(1.0f);
        return;
    }
    group->SetAlpha(static_cast<float>(1.0 - faded));
}

void BakeWindow::Awake() {
    Window::Awake();
    _gameController = engine::FindObjectOfType<GameController>();
}

void BakeWindow::Show(const std::any& parameters) {
    if (engine::Text* caption = orderNumber.Get())
        caption->text = engine::Format("ORDER {0}", UserData::Instance().CurrentLevel());
    if (BakingProgress* progress = bakingProgress.Get())
        progress->SetActive(true);
    if (GameController* game = _gameController.Get())
        game->StartBakePhase();
    Window::Show(parameters);
    StatHandler::MainEvent(StatHandler::MainBakeStart);
}

void BakeWindow::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::GameObject* before = hint.Get();
        // The negative start means no fade is running, so a second press cannot restart one.
        if (before && before->activeSelf() && _hintFadeStart < 0) {
            if (before->GetComponent<engine::CanvasGroup>())
                _hintFadeStart = engine::Time::time();
            else
                before->SetActive(false);
        }
        if (engine::GameObject* during = bakeHint.Get())
            during->SetActive(true);
    }
    // Runs ahead of the return below, so a fade still finishes after the slider is switched off.
    FadeHint();
    BakingProgress* progress = bakingProgress.Get();
    if (!progress || !progress->Active())
        return;
    GameController* game = _gameController.Get();

    const int heat = progress->Progress();
    if (heat <= ColdProgress) {
        if (_isBaking && game)
            game->StopBaking();
        _isBaking = false;
        return;
    }
    // Only the frame that leaves the cold zone sets the start: a dip to 20 discards the time baked
    // so far.
    if (!_isBaking) {
        _startBakeTime = engine::Time::time();
        if (game)
            game->Baking();
    }
    _isBaking = true;

    // While the heat stays above 81, returning here keeps the timed ending from overtaking Loose
    // during its delay.
    if (heat > BurntProgress) {
        // Once: from here the marker no longer sinks back.
        if (progress->CanMoveBack()) {
            StartCoroutine(Loose());
            progress->SetCanMoveBack(false);
        }
        return;
    }
    const double bakeDuration = gameConfig ? gameConfig->bakeDuration : 0.0;
    // Only this frame's heat decides: 21 to 66 is Good, 67 to 81 Excelent. Without a config the
    // duration is 0, so baking ends on the frame it starts.
    if (engine::Time::time() - _startBakeTime + kTimeSlack >= bakeDuration)
        FinishBaking(heat > ExcelentProgress ? BakeState::Excelent : BakeState::Good);
}

engine::Routine BakeWindow::Loose() {
    if (GameController* game = _gameController.Get())
        game->OverBake();
    co_await engine::WaitForSeconds{OverBakeDelay};
    FinishBaking(BakeState::Bad);
}

void BakeWindow::FinishBaking(BakeState state) {
    _isBaking = false;
    if (BakingProgress* progress = bakingProgress.Get())
        progress->SetActive(false);
    if (GameController* game = _gameController.Get())
        game->BakeFinished(state);
    StatHandler::MainEvent(StatHandler::MainBakeFinish);
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(BaseModule::Tools::WindowType::Serve));
}
