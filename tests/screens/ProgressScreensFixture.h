/*
 * Gives tests a working chain of after-level screens without any asset files. The constructor
 * builds each screen as a template and then hands the whole set to one window manager, so
 * templates must be complete before the manager is created. Tests set the stored progress and
 * unlocks through user, open the progress screen, and move on with the press helpers, which also
 * advance the world's clock far enough for clips and delays to finish. Results are read back from
 * the top of the window stack, the user data and the recorded analytics events.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/AdsManagerFixture.h"
#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Objects.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "profile/UserData.h"
#include "screens/ProgressWindow.h"
#include "screens/UnlockDecorationWindow.h"
#include "screens/UnlockPanWindow.h"
#include "sdk/RecordingMetricsSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "statistics/Statistic.h"

namespace screens_testing {

using BaseModule::Tools::WindowType;
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

// The screens after a level, built in code: the progress screen, both unlock screens and a
// stand-in order screen under one window manager, with the ads stack on the scripted network
// (started by the tests that need a video) and the game's analytics events recorded.
class ProgressScreensTest : public ads_testing::AdsManagerTest {
protected:
    // Serves both as the clip length and as the time of the hide event, so helpers that wait for
    // the hide clip stay in step with it.
    static constexpr float kHideClip = 0.5f;
    // Width of the decoration bar's background, from which separator positions follow: two
    // separators cut it into three parts of 100.
    static constexpr float kBarWidth = 300.0f;

    ProgressScreensTest() {
        // The statistics state is static, so it is cleared here and again in the destructor to
        // keep tests independent. Member initialisers run before this body, so metricsScope is
        // already in place when the component is created.
        Statistics::Statistic::ResetForTests();
        world.CreateObject("statistics")
            .AddComponentWith<Statistics::Statistic>(
                [](Statistics::Statistic& s) { s.metricsEnabled = true; });
        // Must exist before MakeProgressTemplate, which dereferences it for the decoration bar.
        separator = engine::CreateTemplate("separator");
        MakeProgressTemplate();
        MakeUnlockTemplate<UnlockPanWindow>(WindowType::UnlockPan,
                                            AdsModule::AdPlacements::TakePanRewardPlacement);
        MakeUnlockTemplate<UnlockDecorationWindow>(
            WindowType::UnlockDecor, AdsModule::AdPlacements::TakeDecorationRewardPlacement);
        // A bare Window with an id is enough here, as the tests only check that this screen
        // reaches the top of the stack.
        auto order = engine::CreateTemplate("order");
        order->AddComponent<Window>().id = static_cast<int>(WindowType::Order);
        templates.push_back(std::move(order));

        // Created last because the set-up callback reads templates; a screen added to the vector
        // afterwards would not be in the manager's list.
        manager =
            world.CreateObject("windows").AddComponentWith<WindowsManager>([&](WindowsManager& m) {
                for (const auto& t : templates)
                    m.windows.emplace_back(*t->GetComponent<Window>());
            });
    }
    ~ProgressScreensTest() override { Statistics::Statistic::ResetForTests(); }

    void MakeProgressTemplate() {
        auto root = engine::CreateTemplate("progress");
        auto& window = root->AddComponent<ProgressWindow>();
        window.id = static_cast<int>(WindowType::Progress);
        window.stayInStack = false;
        auto& clips = root->AddComponent<engine::Animation>();
        clips.clips.push_back(Clip("ShowProgressWindow", {}));
        // The event sits at the very end of the clip, so the screen moves on only after the full
        // 0.5 seconds. Removing the clips makes Next act at once, which one test relies on.
        clips.clips.push_back(Clip("HideProgressWindow", {{kHideClip, "OnWindowHided"}}));
        window.animation = clips;

        engine::GameObject& pan = root->CreateChild("pan bar");
        auto& panBar = pan.AddComponent<BaseModule::Tools::UI::ProgressBar>();
        panBar.SetBackground(pan.CreateChild("background").AddComponent<engine::Image>());
        panBar.progressBar = pan.CreateChild("fill").AddComponent<engine::Image>();
        window.unlockPanProgress = panBar;
        window.panDummy = root->CreateChild("pan dummy");
        // Starts hidden; the screen is expected to show it in place of the pan bar when no pan is
        // left to unlock.
        window.panDummy->SetActive(false);

        // The bar gets a parent of its own because the screen hides the whole group, and tests
        // check the parent's active state rather than the bar's.
        engine::GameObject& decoration = root->CreateChild("decoration group").CreateChild("bar");
        auto& decorationBar = decoration.AddComponent<ProgressBarWithSeparator>();
        engine::GameObject& backgroundObject = decoration.CreateChild("background");
        // The separators are spread over this width, so the expected positions in the tests are
        // computed from the same constant.
        engine::RectTransform::Require(backgroundObject).SetSizeDelta({kBarWidth, 40.0f});
        auto& background = backgroundObject.AddComponent<engine::Image>();
        decorationBar.SetBackground(background);
        decorationBar.progressBar = decoration.CreateChild("fill").AddComponent<engine::Image>();
        decorationBar.separator = *separator;
        window.unlockDecorationProgress = decorationBar;
        window.nextButton = root->CreateChild("next").AddComponent<engine::Button>();
        // Only the pointer moves, so the references stored in the window still point at the same
        // objects.
        templates.push_back(std::move(root));
    }

    template <class Screen>
    void MakeUnlockTemplate(WindowType id, int placement) {
        auto root = engine::CreateTemplate("unlock " + std::to_string(static_cast<int>(id)));
        auto& window = root->AddComponent<Screen>();
        window.id = static_cast<int>(id);
        window.stayInStack = false;
        engine::GameObject& take = root->CreateChild("take");
        take.AddComponent<engine::Button>();
        take.AddComponent<AdsModule::RewardedVideoButton>().SetRewardBlocId(placement);
        window.takeButton = *take.GetComponent<AdsModule::RewardedVideoButton>();
        window.skipButton = root->CreateChild("skip").AddComponent<engine::Button>();
        // Hidden at first, since the unlock screen offers Skip only after a delay; the Skip helper
        // waits for it.
        window.skipButton->gameObject().SetActive(false);
        templates.push_back(std::move(root));
    }

    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name,
                                                       std::vector<engine::AnimationEvent> events) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = kHideClip;
        clip->events = std::move(events);
        return clip;
    }

    // Returns -1 when no window is open, so a comparison with a real id fails cleanly instead of
    // dereferencing an empty reference.
    int TopId() const {
        engine::Ref<Window> top = manager->OpenWindows().Peek();
        return top ? top->id : -1;
    }
    static int Id(WindowType type) { return static_cast<int>(type); }

    // The caller must know what is on top: Screen has to be the window's own type or a base of it,
    // as UnlockWindow is for both unlock screens.
    template <class Screen>
    Screen& Top() const {
        Screen* screen = manager->OpenWindows().Peek().template As<Screen>().Get();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Stored progress, level and unlocks must be set before this call, because the screen works
    // out its steps from them.
    ProgressWindow& OpenProgress() {
        manager->OpenWindow(Id(WindowType::Progress));
        return Top<ProgressWindow>();
    }

    // Presses Next and lets the hide clip end.
    void PressNextAndHide() {
        Top<ProgressWindow>().nextButton->Press();
        // One frame more than the clip, so the event at its last moment has fired by the time this
        // returns.
        world.StepSeconds(kHideClip + world.frameStep());
    }

    // Waits for Skip and presses it.
    void Skip() {
        world.StepSeconds(UnlockWindow::SkipDelay);
        Top<UnlockWindow>().skipButton->Press();
        world.Step();
    }

    // The game's analytics events as "group/key=value".
    std::vector<std::string> Events() const { return metrics->EventsWithLevels(); }

    // Leaves no decoration to unlock, which makes the progress screen hide the decoration group
    // and add no decoration step.
    void UnlockAllDecorations() {
        std::vector<DecorationType> all{static_cast<DecorationType>(0)};
        for (DecorationType d : AllDecorationTypes())
            all.push_back(d);
        user.SetUnlockedDecorations(all);
    }
    void UnlockAllPans() {
        // Held in one named array so that begin and end belong to the same range.
        constexpr auto pans = AllPanTypes();
        user.SetUnlockedPans({pans.begin(), pans.end()});
    }

    // Declared ahead of user so that the preferences scope is active before the line below asks
    // for the profile.
    engine::PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
    // Shared between the scope, which passes it the game's events, and the tests, which read them
    // through Events.
    std::shared_ptr<testing_support::RecordingMetricsSdk> metrics =
        std::make_shared<testing_support::RecordingMetricsSdk>();
    sdk::MetricsSdk::Scope metricsScope{metrics};
    std::unique_ptr<engine::GameObject> separator;
    // Owns the screens that the manager's list refers to, so it must stay filled while a test
    // runs.
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    engine::Ref<WindowsManager> manager;
};

}  // namespace screens_testing
