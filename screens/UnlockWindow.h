#pragma once

#include <any>
#include <string_view>

#include "ads/RewardedVideoButton.h"
#include "app/Window.h"
#include "app/WindowType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "profile/UserData.h"

// The base of the unlock screens: a rewarded video takes the item, and Skip, shown after a few
// seconds, passes it over. Either one moves on to the next screen, once; a failed or closed
// video leaves the screen as it is, to be tried again.
class UnlockWindow : public BaseModule::Windows::Window {
public:
    static constexpr double SkipDelay = 3.0;

    UnlockWindow(const UnlockWindow&) = default;

    // Editor-set. Skip is hidden in the template.
    engine::Ref<AdsModule::RewardedVideoButton> takeButton;
    engine::Ref<engine::Button> skipButton;

    void Show(const std::any& parameters) override;

protected:
    UnlockWindow() = default;

    void Awake() override;
    void OnDestroy() override;

    // The statistics group of the video.
    virtual std::string_view AdGroup() const = 0;
    virtual void ShowIcon() = 0;
    // The profile's step for a skip and for a paid video.
    virtual void Skip() = 0;
    virtual void Take() = 0;
    virtual BaseModule::Tools::WindowType NextWindow() const = 0;

    UserData& _userData = UserData::Instance();

private:
    engine::Routine ShowSkipButton();
    void SkipButtonOnClick();
    void RewardReceived(bool isOk);
    void MoveToNextWindow();

    engine::Subscription _skipClick;
    engine::Subscription _reward;
    engine::Subscription _takeClick;
    bool _done = false;
};
