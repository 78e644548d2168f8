#pragma once

#include <any>
#include <memory>

#include "app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/BakingProgress.h"
#include "game/GameConfig.h"
#include "game/GameController.h"

// The bake screen. Baking runs while the slider is above the cold zone; once the level's bake
// time has passed since the marker last rose out of it, baking ends good or excellent by where
// the marker is. Pushing it into the burnt zone burns the pancake and ends baking as bad a
// moment later. The end hands the result to the level and opens the serve screen.
class BakeWindow : public BaseModule::Windows::Window {
public:
    // Thresholds on the slider's Progress; the zones only draw them.
    static constexpr int ColdProgress = 20;       // at or below: not baking
    static constexpr int ExcelentProgress = 66;   // above: excellent
    static constexpr int BurntProgress = 81;      // above: burnt
    static constexpr double OverBakeDelay = 1.5;  // seconds from the burn to the end
    // At the first press the hint fades out over this while the bake hint fades in (its own
    // clip); a hint without a CanvasGroup goes at once.
    static constexpr double HintFade = 0.2;

    BakeWindow() = default;
    BakeWindow(const BakeWindow&) = default;

    // Editor-set.
    std::shared_ptr<GameConfig> gameConfig;
    engine::Ref<engine::Text> orderNumber;
    engine::Ref<engine::GameObject> hint;      // before the first press
    engine::Ref<engine::GameObject> bakeHint;  // from the first press on
    engine::Ref<BakingProgress> bakingProgress;

    void Show(const std::any& parameters) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine Loose();
    void FinishBaking(GameController::BakeState state);
    void FadeHint();

    engine::Ref<GameController> _gameController;
    bool _isBaking = false;
    // Game time is kept in double: a float would slip the bake time by a frame late in a run.
    double _startBakeTime = 0.0;
    double _hintFadeStart = -1.0;  // while the hint fades out
};
