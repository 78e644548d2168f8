/*
 * Stores the progress a finished level earns towards the next decoration and the next pan, then
 * animates it and leads on to the following screen. Show writes both new values to the profile at
 * once but fills the bars in turn: the end of the decoration fill triggers the pan fill through a
 * subscription made in Awake. Next advances the level and plays the hide clip, whose end event
 * picks the screen to open from the stored progress.
 */
#include "screens/ProgressWindow.h"

#include <cmath>
#include <string>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/tools/ResourceManager.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Format.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::WindowType;

namespace {
constexpr float MaxProgress = 100.0f;
constexpr int Complete = 100;
}  // namespace

void ProgressWindow::RegisterAnimationEvents() {
    engine::AnimationEvents::Register<ProgressWindow>("OnWindowHided",
                                                      &ProgressWindow::OnWindowHided);
}

// Level 3 still earns 34 and level 4 earns 25. The last bound is inclusive: level 12 earns 20 and
// level 13 earns 10.
int ProgressWindow::DecorProgressIncrement(int level) {
    if (level < 4)
        return 34;
    if (level < 8)
        return 25;
    if (level <= 12)
        return 20;
    return 10;
}

// Pans fill more slowly than decorations: level 4 earns 25, level 5 earns 20, levels 10 to 19 earn
// 10, and from level 20 on a whole bar takes twenty levels.
int ProgressWindow::PanProgressIncrement(int level) {
    if (level < 5)
        return 25;
    if (level < 10)
        return 20;
    if (level <= 19)
        return 10;
    return 5;
}

void ProgressWindow::Awake() {
    // The static initializer runs once however many windows are created, so the event name is
    // registered a single time, before any clip of this window can play.
    static const bool registered = (RegisterAnimationEvents(), true);
    (void)registered;

    Window::Awake();
    if (ProgressBarWithSeparator* bar = unlockDecorationProgress.Get())
        _decorationFinished =
            bar->UpdateFinished.Subscribe([this] { UnlockDecorProgressFinished(); });
    if (engine::Button* button = nextButton.Get())
        _nextClick = button->onClick.Subscribe([this] { NextButtonOnClick(); });
}

void ProgressWindow::OnDestroy() {
    Window::OnDestroy();
    // Both handlers capture this window, so they must not outlive it.
    _decorationFinished.Reset();
    _nextClick.Reset();
}

void ProgressWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    if (engine::Animation* clips = animation.Get())
        clips->Play("ShowProgressWindow");

    const int level = _userData.CurrentLevel();
    UserData::UnlockPanProgress& pan = _userData.NextPanProgress();
    UserData::UnlockDecorationProgress& decoration = _userData.NextDecorationProgress();

    // Without a locked pan the pan progress stands still, so no screen offers an unlocked pan.
    if (_userData.HasLockedPan()) {
        if (BaseModule::Tools::UI::ProgressBar* bar = unlockPanProgress.Get()) {
            auto* resources = BaseModule::Tools::ResourceManager::Instance();
            const int id = static_cast<int>(pan.Id());
            if (resources)
                bar->SetSprites(resources->GetSprite(engine::Format("PanProgress-{0}_2", id)),
                                resources->GetSprite(engine::Format("PanProgress-{0}_1", id)));
            // The bar starts at the progress from before this level; the new value is stored just
            // below, and _panStep keeps the difference for the later fill.
            bar->Init(static_cast<float>(pan.Progress()), MaxProgress);
        }
        _panStep = PanProgressIncrement(level);
        pan.SetProgress(pan.Progress() + _panStep);
    } else {
        if (engine::GameObject* dummy = panDummy.Get())
            dummy->SetActive(true);
        if (BaseModule::Tools::UI::ProgressBar* bar = unlockPanProgress.Get())
            bar->gameObject().SetActive(false);
    }

    ProgressBarWithSeparator* decorationBar = unlockDecorationProgress.Get();
    if (_userData.HasLockedDecoration()) {
        const int step = DecorProgressIncrement(level);
        // Read before SetProgress, because decoration refers to the profile's own record and the
        // bar has to start from the old value.
        const int start = decoration.Progress();
        decoration.SetProgress(start + step);
        if (decorationBar) {
            // Each segment stands for one level's step: a step of 34 gives 100 / 34 = 2.94,
            // rounded to 3 segments and so 2 marks; a step of 20 gives 5 segments.
            decorationBar->InitSeparators(static_cast<int>(std::lround(MaxProgress / step)));
            decorationBar->Init(static_cast<float>(start), MaxProgress);
            decorationBar->SetUpdateSpeed(static_cast<float>(step));
            // The pan bar follows when this fill ends.
            decorationBar->IncrementProgress(static_cast<float>(step), true);
        }
    } else {
        if (decorationBar)
            if (engine::GameObject* group = decorationBar->gameObject().parent())
                group->SetActive(false);
        // With no decoration fill to wait for, the pan bar starts right away.
        FillPanBar();
    }
}

void ProgressWindow::UnlockDecorProgressFinished() {
    FillPanBar();
}

void ProgressWindow::FillPanBar() {
    // Taking the step out before using it makes a repeated call do nothing. It is also 0 when no
    // pan is locked, and then the hidden bar is left alone.
    const int step = _panStep;
    _panStep = 0;
    if (step == 0)
        return;
    if (BaseModule::Tools::UI::ProgressBar* bar = unlockPanProgress.Get()) {
        bar->SetUpdateSpeed(static_cast<float>(step));
        bar->IncrementProgress(static_cast<float>(step), true);
    }
}

void ProgressWindow::NextButtonOnClick() {
    // A second press during the hide clip would skip a level.
    if (_nextPressed)
        return;
    _nextPressed = true;
    // Reported while the profile still holds the level just finished.
    StatHandler::ProgressFinishLevel();
    _userData.SetCurrentLevel(_userData.CurrentLevel() + 1);
    engine::Animation* clips = animation.Get();
    if (!clips || !clips->Play("HideProgressWindow"))
        OnWindowHided();  // no clip to wait for
}

void ProgressWindow::OnWindowHided() {
    auto* manager = windowsManager.Get();
    if (!manager)
        return;
    // Items that are no longer locked are not offered again.
    WindowType next = WindowType::Order;
    // The pan goes first when both are due. Progress must be exactly 100 to count, so 75 leads on
    // to the next check and, failing that, to the order screen.
    if (_userData.HasLockedPan() && _userData.NextPanProgress().Progress() == Complete)
        next = WindowType::UnlockPan;
    else if (_userData.HasLockedDecoration() &&
             _userData.NextDecorationProgress().Progress() == Complete)
        next = WindowType::UnlockDecor;
    manager->OpenWindow(static_cast<int>(next));
}
