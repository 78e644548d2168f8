#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace BaseModule::Tools::UI {

// A bar that fills to progress / maximum, with an optional label, and moves to a new value at
// once or smoothly in whole units.
class ProgressBar : public engine::Behaviour {
public:
    ProgressBar() = default;
    // Editor-set values are copied; progress, maximum and running updates are not.
    ProgressBar(const ProgressBar& other)
        : engine::Behaviour(other),
          progressBar(other.progressBar),
          percent(other.percent),
          showPercent(other.showPercent),
          background(other.background) {}

    // Editor-set.
    engine::Ref<engine::Image> progressBar;
    // Optional.
    engine::Ref<engine::Text> percent;
    // The label shows "30%" when true, "30 / 100" when false.
    bool showPercent = true;

    // Raised when a smooth update reaches its target.
    engine::Event<> UpdateFinished;

    // Sets the maximum, then the progress; no smoothing, no event.
    void Init(float currentProgress, float maxProgress);
    void SetSprites(std::shared_ptr<engine::Sprite> backgroundSprite,
                    std::shared_ptr<engine::Sprite> progressSprite);

    float Progress() const { return _currProgress; }
    // Clamped to [0, maximum]; without a positive maximum only the stored value changes.
    void SetProgress(float value);
    float MaxProgress() const { return _maxProgress; }
    // Truncated toward zero; 0 without a maximum.
    int ProgressPercent() const;
    bool IsFinished() const { return _currProgress == _maxProgress; }

    // Progress units per second of a smooth update.
    float UpdateSpeed() const { return _updateSpeed; }
    void SetUpdateSpeed(float speed) { _updateSpeed = speed; }

    void UpdateProgress(float progress, bool smooth);
    void IncrementProgress(float increment, bool smooth);

    // The background image (set by the scene builder).
    engine::Image* Background() const { return background.Get(); }
    void SetBackground(engine::Ref<engine::Image> image) { background = image; }

protected:
    void Awake() override;

    // Editor-set; derived bars draw on it.
    engine::Ref<engine::Image> background;

private:
    engine::Routine SmoothUpdateProgress(float target);

    float _updateSpeed = 10.0f;
    float _currProgress = 0.0f;
    float _maxProgress = 0.0f;
};

}  // namespace BaseModule::Tools::UI
