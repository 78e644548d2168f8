/*
 * Holds a progress value and its maximum, and shows them as an image fill and a label. Changes end
 * in SetProgress, which limits the value and redraws; a smooth update calls it once a frame from a
 * coroutine and raises the event at the end. A positive maximum has to be set through Init before
 * anything is drawn.
 */
#include "base/ui/ProgressBar.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace BaseModule::Tools::UI {

using engine::Mathf;

void ProgressBar::Awake() {
    // Replaces a speed set before Awake runs.
    _updateSpeed = 10.0f;
}

void ProgressBar::Init(float currentProgress, float maxProgress) {
    // The maximum goes first because SetProgress clamps to it: with the maximum still 0, a
    // progress of 30 would be stored as 0.
    _maxProgress = maxProgress;
    SetProgress(currentProgress);
}

void ProgressBar::SetSprites(std::shared_ptr<engine::Sprite> backgroundSprite,
                             std::shared_ptr<engine::Sprite> progressSprite) {
    if (engine::Image* image = background.Get())
        image->sprite = std::move(backgroundSprite);
    if (engine::Image* image = progressBar.Get())
        image->sprite = std::move(progressSprite);
}

void ProgressBar::SetProgress(float value) {
    if (value < 0.0f)
        value = 0.0f;
    else if (value > _maxProgress)
        value = _maxProgress;
    _currProgress = value;
    if (!(_maxProgress > 0.0f)) {
        engine::Log::Warning("Max progres must be greater than 0");
        return;
    }
    engine::Image* image = progressBar.Get();
    if (image)
        image->SetFillAmount(_currProgress / _maxProgress);
    if (engine::Text* label = percent.Get()) {
        // The label follows the fill, as the player sees it.
        const float fill = image ? image->fillAmount() : _currProgress / _maxProgress;
        label->text = showPercent ? engine::Format("{0}%", fill * 100.0f)
                                  : engine::Format("{0} / {1}", _currProgress, _maxProgress);
    }
}

int ProgressBar::ProgressPercent() const {
    if (!(_maxProgress > 0.0f))
        return 0;
    // 2 of 3 gives 66, not 67.
    return static_cast<int>(_currProgress / _maxProgress * 100.0f);
}

void ProgressBar::UpdateProgress(float progress, bool smooth) {
    // The smooth loop clamps its moving value to the maximum, so a target beyond it would never be
    // reached and the loop would not end.
    const float target = Mathf::Clamp(progress, 0.0f, Mathf::Max(_maxProgress, 0.0f));
    if (smooth)
        StartCoroutine(SmoothUpdateProgress(target));
    else
        SetProgress(target);
}

void ProgressBar::IncrementProgress(float increment, bool smooth) {
    // Counts from the value shown now, not from the target of a smooth update still running.
    UpdateProgress(_currProgress + increment, smooth);
}

engine::Routine ProgressBar::SmoothUpdateProgress(float target) {
    // The exact position is kept apart from the shown one: at speed 10 a 0.02 s frame moves 0.2,
    // which truncation would drop every time. On the way from 0 to 2.6 the bar shows 0, 1, 2 and
    // at last 3, if the maximum allows it.
    float moving = _currProgress;
    // The bar shows whole units only, so a target between two of them is never shown: the
    // update ends once the moving value has arrived, on the nearer whole unit.
    while (_currProgress != target && moving != target) {
        moving = Mathf::MoveTowards(moving, target, engine::Time::deltaTime() * _updateSpeed);
        moving = Mathf::Clamp(moving, 0.0f, _maxProgress);
        SetProgress(moving == target ? std::round(target) : std::trunc(moving));
        co_await engine::WaitForNextFrame{};
    }
    // Also raised, without waiting a frame, when the progress already equals the target.
    UpdateFinished.Raise();
}

}  // namespace BaseModule::Tools::UI
