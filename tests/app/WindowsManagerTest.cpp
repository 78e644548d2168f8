/*
 * Checks how the window manager keeps its stack of open windows and its queue of waiting popups
 * while windows open and close through the manager, through their own Close and by the back key.
 * The fixture prepares templates that differ in two flags, popup and stay in stack, and
 * MakeManager passes them to a new manager, so further templates must be added before that call.
 * Tests read the outcome from the ids on the stack, from whether a window is active, and from Ref
 * handles, which become empty after the step that destroys a closed window. The last test covers
 * which window the application controller opens first.
 */
#include <gtest/gtest.h>

#include "app/ApplicationController.h"
#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/core/Objects.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "profile/Storage.h"
#include "support/WorldFixture.h"

using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;
using engine::Ref;

namespace {

// A screen that remembers what it was shown with and when it was closed.
class ProbeWindow : public Window {
public:
    std::string shownWith;
    int backPresses = 0;

    void Show(const std::any& parameters) override {
        // The pointer form of any_cast gives null for another type or an empty value and does not
        // throw, so a window opened without text just keeps an empty shownWith.
        if (const auto* text = std::any_cast<std::string>(&parameters))
            shownWith = *text;
    }
    void OnBackButtonPressed() override {
        ++backPresses;
        // The base handler does the closing; without this call the window would count the press
        // and stay open.
        Window::OnBackButtonPressed();
    }
};

// Plain is no popup and does not stay, Keeper and Twin are no popups and stay, Popup and Other are
// popups. Having two of a kind lets a test stack or queue one on the other.
enum Id { Plain = 1, Keeper = 2, Popup = 3, Other = 4, Twin = 5 };

class WindowsManagerTest : public testing_support::WorldTest {
protected:
    // The order matters: a test below takes templates[1] to be Keeper.
    WindowsManagerTest() {
        AddTemplate(Plain, false, false);
        AddTemplate(Keeper, false, true);
        AddTemplate(Popup, true, true);
        AddTemplate(Other, true, true);
        AddTemplate(Twin, false, true);
    }

    void AddTemplate(int id, bool popup, bool stay) {
        // The fixture owns the templates, so they outlive the local worlds that some tests create.
        templates.push_back(engine::CreateTemplate("window " + std::to_string(id)));
        auto& window = templates.back()->AddComponent<ProbeWindow>();
        window.id = id;
        window.isPopup = popup;
        window.stayInStack = stay;
    }

    // Builds in the current world and not in the fixture's own, so a test that creates a local
    // World gets its manager there.
    WindowsManager& MakeManager(bool canExit = false) {
        // The list is filled inside the callback so that the manager has it when it starts up: the
        // duplicate id test expects its error from this call alone.
        return engine::World::Current().CreateObject("windows").AddComponentWith<WindowsManager>(
            [&](WindowsManager& m) {
                for (auto& t : templates)
                    m.windows.emplace_back(*t->GetComponent<ProbeWindow>());
                m.canExit = canExit;
            });
    }

    // The window must exist and be a ProbeWindow, as the result is dereferenced without a check.
    static ProbeWindow& Probe(const Ref<Window>& window) { return *window.As<ProbeWindow>().Get(); }

    // Lists ids from the bottom up: opening Keeper and then Popup gives {Keeper, Popup}.
    std::vector<int> StackIds(const WindowsManager& manager) const {
        std::vector<int> ids;
        for (const auto& w : manager.OpenWindows().Items())
            ids.push_back(w->id);
        return ids;
    }

    void PressBack() {
        // The key has to be down while the step runs, since that is when it is read, and is
        // released afterwards so that it does not stay held.
        engine::Input::KeyDown(engine::KeyCode::Escape);
        world.Step();
        engine::Input::KeyUp(engine::KeyCode::Escape);
    }

    engine::PlayerPrefs::Scope prefs;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(WindowsManagerTest, UnknownIdRaisesAndChangesNothing) {
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    try {
        manager.OpenWindow(42);
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        // The message is checked as well as the throw, which is why this is a try block and not a
        // plain throw check.
        EXPECT_STREQ(e.what(), "Window with id 42 not assign in windows manager");
    }
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
    // The unknown id must be found out before the current top is hidden or closed.
    EXPECT_TRUE(manager.GetOpennedWindow(Keeper)->Active());
}

TEST_F(WindowsManagerTest, WindowIsACopyUnderTheManagerShownWithItsParameters) {
    WindowsManager& manager = MakeManager();
    // Must be a std::string: a bare literal would be stored as a character pointer, and the probe
    // would ignore it.
    Ref<Window> window = manager.OpenWindow(Keeper, std::string("hello"));
    ASSERT_TRUE(window);
    EXPECT_EQ(Probe(window).shownWith, "hello");
    EXPECT_EQ(window->gameObject().parent(), &manager.gameObject());
    EXPECT_NE(window.Get(), templates[1]->GetComponent<ProbeWindow>());
}

TEST_F(WindowsManagerTest, NonPopupHidesAKeeperAndClosingShowsItAgain) {
    WindowsManager& manager = MakeManager();
    Ref<Window> keeper = manager.OpenWindow(Keeper);
    Ref<Window> plain = manager.OpenWindow(Plain);
    // Hidden but still on the stack, because Keeper has the stay flag.
    EXPECT_FALSE(keeper->Active());
    plain->Close();
    EXPECT_TRUE(keeper->Active());
    world.Step();
    // Close takes the window off the stack at once, but the object goes with the next step, hence
    // the step before this check.
    EXPECT_FALSE(plain);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
}

TEST_F(WindowsManagerTest, NonPopupClosesAWindowThatDoesNotStayWithoutItsOnClosed) {
    WindowsManager& manager = MakeManager();
    Ref<Window> plain = manager.OpenWindow(Plain);
    int closedEvents = 0;
    auto sub = plain->onClosed.Subscribe([&] { ++closedEvents; });
    manager.OpenWindow(Keeper);
    world.Step();
    EXPECT_FALSE(plain);
    // Being pushed out by another window is not reported through onClosed, unlike the window's own
    // Close.
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
}

TEST_F(WindowsManagerTest, PopupsQueueBehindAShowingPopupInOrder) {
    WindowsManager& manager = MakeManager();
    Ref<Window> base = manager.OpenWindow(Keeper);
    Ref<Window> first = manager.OpenWindow(Popup, std::string("first"));
    EXPECT_TRUE(base->Active());  // a popup leaves the window beneath visible
    // A queued popup has no window yet, so the returned handle is empty.
    EXPECT_FALSE(manager.OpenWindow(Other, std::string("second")));
    EXPECT_FALSE(manager.OpenWindow(Popup, std::string("third")));
    EXPECT_EQ(manager.QueuedPopupCount(), 2u);

    first->Close();
    // The next popup opens inside Close itself, with no step in between.
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper, Other}));
    // The parameters wait in the queue together with the id, so "second" arrives although the call
    // that passed it returned long before.
    EXPECT_EQ(Probe(manager.OpenWindows().Peek()).shownWith, "second");
    manager.OpenWindows().Peek()->Close();
    EXPECT_EQ(Probe(manager.OpenWindows().Peek()).shownWith, "third");
    EXPECT_EQ(manager.QueuedPopupCount(), 0u);
}

TEST_F(WindowsManagerTest, ClosingANonPopupTopDoesNotOpenAQueuedPopup) {
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    manager.OpenWindow(Popup);
    manager.OpenWindow(Other);                    // queued
    Ref<Window> twin = manager.OpenWindow(Twin);  // not a popup: hides the popup beneath
    twin->Close();
    // The popup that was showing before is back on top, so there is no room for the queued one and
    // it keeps waiting.
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper, Popup}));
    EXPECT_TRUE(manager.GetOpennedWindow(Popup)->Active());
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);
}

TEST_F(WindowsManagerTest, ClosingBelowAPopupTopReactivatesTheFirstNonPopup) {
    WindowsManager& manager = MakeManager();
    Ref<Window> keeper = manager.OpenWindow(Keeper);
    Ref<Window> twin = manager.OpenWindow(Twin);
    manager.OpenWindow(Popup);
    EXPECT_FALSE(keeper->Active());
    manager.CloseWindow(Twin);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper, Popup}));
    // With Twin gone, Keeper is the highest window that is not a popup, and it has to show beneath
    // the popup, which stays on top.
    EXPECT_TRUE(keeper->Active());
    world.Step();
    EXPECT_FALSE(twin);
}

TEST_F(WindowsManagerTest, SharedIdsActOnTheLowerWindow) {
    WindowsManager& manager = MakeManager();
    Ref<Window> lower = manager.OpenWindow(Twin);
    Ref<Window> upper = manager.OpenWindow(Twin);
    // Lookup by id finds the window nearest the bottom when two share an id.
    EXPECT_EQ(manager.GetOpennedWindow(Twin), lower);
    upper->Close();  // closes the lower one, by id
    world.Step();
    EXPECT_FALSE(lower);
    EXPECT_TRUE(upper);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Twin}));
}

TEST_F(WindowsManagerTest, CloseTellsSubscribersWhileTheWindowIsStillOpen) {
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    Ref<Window> plain = manager.OpenWindow(Plain);
    std::vector<std::vector<int>> stackWhenTold;
    auto sub = plain->onClosed.Subscribe([&] { stackWhenTold.push_back(StackIds(manager)); });

    plain->Close();
    // One entry means one notice, and Plain in it means that subscribers run before the stack
    // changes. When Close returns, the window is gone from the stack.
    EXPECT_EQ(stackWhenTold, (std::vector<std::vector<int>>{{Keeper, Plain}}));
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
}

TEST_F(WindowsManagerTest, ClosingThroughTheManagerDoesNotRaiseOnClosed) {
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    Ref<Window> plain = manager.OpenWindow(Plain);
    int closedEvents = 0;
    auto sub = plain->onClosed.Subscribe([&] { ++closedEvents; });

    manager.CloseWindow(*plain);
    // The event belongs to the window's own Close. The manager's CloseWindow has the same effect
    // on the stack, but subscribers hear nothing.
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
    EXPECT_TRUE(manager.GetOpennedWindow(Keeper)->Active());
}

TEST_F(WindowsManagerTest, ClosingBelowANonPopupTopWakesNothing) {
    WindowsManager& manager = MakeManager();
    Ref<Window> keeper = manager.OpenWindow(Keeper);
    Ref<Window> twin = manager.OpenWindow(Twin);
    Ref<Window> top = manager.OpenWindow(Plain);
    // Plain on top is no popup and hides what lies beneath, so removing Keeper must not bring Twin
    // back.
    manager.CloseWindow(Keeper);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Twin, Plain}));
    EXPECT_FALSE(twin->Active());
    EXPECT_TRUE(top->Active());
}

TEST_F(WindowsManagerTest, ManagerAndItsWindowsSurviveASceneLoad) {
    WindowsManager& manager = MakeManager();
    // A handle shows whether the manager is still alive after the load; the plain reference could
    // not.
    Ref<WindowsManager> managerRef(manager);
    Ref<Window> keeper = manager.OpenWindow(Keeper);
    Ref<Window> twin = manager.OpenWindow(Twin);
    world.LoadScene([](engine::World&) {});
    world.Step();
    ASSERT_TRUE(managerRef);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(twin);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper, Twin}));
    // The scene's own copy of the manager gives way to the one that lived through the load.
    Ref<WindowsManager> sceneCopy = MakeManager();
    world.Step();
    EXPECT_FALSE(sceneCopy);
    EXPECT_TRUE(managerRef);
}

TEST_F(WindowsManagerTest, CloseOfAnUnopenedIdDoesNothing) {
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    // Plain has a template but is not open. Closing it is no error, whereas opening an id without
    // a template throws.
    manager.CloseWindow(Plain);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
}

TEST_F(WindowsManagerTest, BackKeyClosesTheTopThroughItsHandler) {
    WindowsManager& manager = MakeManager(true);
    manager.OpenWindow(Keeper);
    Ref<Window> top = manager.OpenWindow(Twin);
    PressBack();
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
    // Exit is allowed here, yet the press must not quit while another window lies beneath the top.
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(WindowsManagerTest, BackKeyOnTheLastWindowQuitsOnlyWhenAllowed) {
    for (bool canExit : {false, true}) {
        // Each round gets its own world, which becomes the current one, so MakeManager and the
        // step below work on the same world.
        engine::World local;
        // Clears the Escape key that the first round leaves held down, so the second round sees a
        // new press.
        engine::Input::Reset();
        WindowsManager& manager = MakeManager(canExit);
        Ref<Window> only = manager.OpenWindow(Keeper);
        engine::Input::KeyDown(engine::KeyCode::Escape);
        local.Step();
        EXPECT_EQ(engine::Application::quitRequested(), canExit);
        // The last window is not asked: its handler does not run and it stays open, whether or not
        // exit is allowed.
        EXPECT_EQ(Probe(only).backPresses, 0);
        EXPECT_EQ(manager.OpenWindows().Count(), 1);
    }
}

TEST_F(WindowsManagerTest, BackKeyWithNoWindowDoesNothing) {
    WindowsManager& manager = MakeManager(true);
    PressBack();
    EXPECT_FALSE(engine::Application::quitRequested());
    // An empty stack does not count as the last window, so even a manager that may exit requests
    // no quit.
    EXPECT_TRUE(manager.OpenWindows().IsEmpty());
}

TEST_F(WindowsManagerTest, BackButtonOfTheWindowClosesIt) {
    auto buttonTemplate = engine::CreateTemplate("with button");
    auto& window = buttonTemplate->AddComponent<ProbeWindow>();
    window.id = 9;
    // The button is a child of the template, so the opened copy needs a backButton of its own that
    // leads to the copy.
    window.backButton = buttonTemplate->CreateChild("back").AddComponent<engine::Button>();
    // Has to happen before MakeManager, which reads the template list once.
    templates.push_back(std::move(buttonTemplate));
    WindowsManager& manager = MakeManager();
    manager.OpenWindow(Keeper);
    Ref<Window> opened = manager.OpenWindow(9);
    opened->backButton->Press();
    // The closed window can still be read because no step has run since the press.
    EXPECT_EQ(Probe(opened).backPresses, 1);
    EXPECT_EQ(StackIds(manager), (std::vector<int>{Keeper}));
}

TEST_F(WindowsManagerTest, ASecondManagerDestroysItself) {
    WindowsManager& first = MakeManager();
    WindowsManager& second = MakeManager();
    Ref<WindowsManager> secondRef(second);
    world.Step();
    EXPECT_FALSE(secondRef);
    // The second manager's removal must leave the first one in working order.
    EXPECT_NO_THROW(first.OpenWindow(Keeper));
}

TEST_F(WindowsManagerTest, DuplicateTemplateIdsAreASetUpError) {
    // The flags differ from the first Keeper template, which shows that the id alone makes a
    // duplicate. It is logged as an error and does not throw.
    AddTemplate(Keeper, true, true);
    MakeManager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Window with id 2 is assigned twice in windows manager"));
}

TEST_F(WindowsManagerTest, StartOpensTheAgreementUntilItWasAccepted) {
    struct Case {
        int stored;     // the agreement flag as stored; -1: never stored
        int frameRate;  // 0: left as the component has it
        int firstWindow;
    };
    AddTemplate(static_cast<int>(BaseModule::Tools::WindowType::License), false, true);
    AddTemplate(static_cast<int>(BaseModule::Tools::WindowType::Order), false, true);
    // Only a stored 1 counts as accepted and leads to window 3. Never stored, 0 and 2 all lead to
    // window 0.
    for (Case c : {Case{-1, 0, 0}, Case{1, 0, 3}, Case{0, 30, 0}, Case{2, 45, 0}}) {
        SCOPED_TRACE(c.stored);
        engine::World local;
        // Fresh preferences for each case, so the flag written by one cannot reach the next.
        engine::PlayerPrefs::Scope freshPrefs;
        if (c.stored >= 0)
            engine::PlayerPrefs::SetInt("license_agreement_shown", c.stored);
        WindowsManager& manager = MakeManager();
        local.CreateObject("app").AddComponentWith<ApplicationController>(
            [&](ApplicationController& a) {
                // Set inside the callback, because the controller opens its first window while
                // being added: no step runs before the checks.
                a.windowsManager = manager;
                if (c.frameRate > 0)
                    a.frameRate = c.frameRate;
            });
        EXPECT_EQ(StackIds(manager), (std::vector<int>{c.firstWindow}));
        // Without a value from the test the component's own default of 60 applies.
        EXPECT_EQ(engine::Application::targetFrameRate(), c.frameRate > 0 ? c.frameRate : 60);
        EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    }
}

}  // namespace
