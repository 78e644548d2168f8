#pragma once

#include <any>

#include "app/Window.h"
#include "base/ui/ProgressBar.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "profile/UserData.h"
#include "screens/ProgressBarWithSeparator.h"

// Between two levels: fills the bar of the next decoration, then the bar of the next pan, by
// steps that shrink as the levels go up. Next advances the level; at the end of the hide clip
// the unlock screen that is due opens, else the next order. Both steps are stored when the
// screen is shown, so closing it early loses no progress.
class ProgressWindow : public BaseModule::Windows::Window {
public:
    ProgressWindow() = default;
    ProgressWindow(const ProgressWindow&) = default;

    // Editor-set. The animation plays "ShowProgressWindow" and "HideProgressWindow"; the end
    // of the hide clip calls "OnWindowHided".
    engine::Ref<engine::Animation> animation;
    engine::Ref<BaseModule::Tools::UI::ProgressBar> unlockPanProgress;
    // Sits in a group that is hidden when no decoration is locked.
    engine::Ref<ProgressBarWithSeparator> unlockDecorationProgress;
    engine::Ref<engine::Button> nextButton;
    // Stands in for the pan bar when no pan is locked.
    engine::Ref<engine::GameObject> panDummy;

    void Show(const std::any& parameters) override;

    // The steps for the level just played.
    static int DecorProgressIncrement(int level);
    static int PanProgressIncrement(int level);

    // Lets the hide clip's end event reach OnWindowHided.
    static void RegisterAnimationEvents();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UnlockDecorProgressFinished();
    void NextButtonOnClick();
    void OnWindowHided();
    void FillPanBar();

    UserData& _userData = UserData::Instance();
    engine::Subscription _decorationFinished;
    engine::Subscription _nextClick;
    // The pan step stored at Show and still to be shown on the pan bar; 0 for none.
    int _panStep = 0;
    bool _nextPressed = false;
};
