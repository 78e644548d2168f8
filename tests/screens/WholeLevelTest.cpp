/*
 * Plays one whole level through scripted touches and checks what it leaves behind: the order of
 * the screens, the profile, the metric events, the sounds and the saves on disk. The fixture's
 * constructor builds window templates, clips, a pan and a topping dispenser with known places and
 * times, and PlayTheFirstLevel taps, drags and waits by those same figures, so changing one side
 * means changing the other. Tests that need another audio backend or preference store install it
 * in a scope before that call. A recorder component samples the window stack while the level runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/ApplicationController.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesFrameSave.h"
#include "engine/storage/TempDir.h"
#include "engine/ui/Toggle.h"
#include "game/BakeWindow.h"
#include "game/BakingProgress.h"
#include "game/FinishFlipAnimationHandler.h"
#include "game/KitchenSounds.h"
#include "game/Sounds.h"
#include "game/Topping.h"
#include "game/ToppingsController.h"
#include "profile/Storage.h"
#include "screens/LevelScreensFixture.h"
#include "screens/LicenseWindow.h"
#include "screens/ProgressWindow.h"
#include "support/NotedAudio.h"
#include "tests/game/BakeSlider.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using screens_test::WindowType;

// Both rects are x, y, width and height from the lower left corner. They place the element in its
// template and give the tap its target, so the two cannot drift apart: kPlay is pressed at its
// centre, (750, 875).
constexpr Rect kToggle{200, 800, 200, 150};
constexpr Rect kPlay{600, 800, 300, 150};
// Length in seconds of the flip clip and of the progress window's show and hide clips. The waits
// in PlayTheFirstLevel are built from it.
constexpr float kClip = 0.5f;
// The jar pours from this height; the pancake lies at y = 0.
constexpr float kJarHeight = 2.0f;
// Where the dispenser stands before it is picked, and so where the first topping tap is aimed.
const Vector3 kDispenserHome{-3, 1, 3};

// Records the top of the window stack whenever it changes.
class ScreenRecorder : public engine::Behaviour {
public:
    engine::Ref<BaseModule::Windows::WindowsManager> manager;
    std::vector<int> screens;

protected:
    // Runs after the frame's updates, so a window that opens and closes within one frame leaves no
    // entry. Only the last entry is compared: a window that stays on top is noted once, while one
    // that comes back after another is noted again. An empty stack adds nothing.
    void LateUpdate() override {
        const engine::Ref<BaseModule::Windows::Window> top =
            manager ? manager->OpenWindows().Peek() : engine::Ref<BaseModule::Windows::Window>();
        if (top && (screens.empty() || screens.back() != top->id))
            screens.push_back(top->id);
    }
};

// The level screens' small kitchen made whole: the real agreement, bake and progress screens
// in place of the stand-ins, a camera looking straight down on the pancake (screen right is
// +x, screen up is +z), phase clips that bring in the jar and serve the pancakes, a pan whose
// flip ends in the serving phase, and one topping dispenser. The application controller opens
// the first screen, as at a real start.
class WholeLevelTest : public screens_test::LevelScreensTest {
protected:
    WholeLevelTest() {
        // Short enough to keep the test quick. The hold in PlayTheFirstLevel lasts 0.8 s, longer
        // than this bake time.
        config->bakeDuration = 0.5f;
        config->servePancakesCount = 2;
        std::erase_if(windowTemplates, [](const std::unique_ptr<GameObject>& t) {
            const int id = t->GetComponent<BaseModule::Windows::Window>()->id;
            return id == Id(WindowType::Bake) || id == Id(WindowType::Progress);
        });
        bake = nullptr;
        progress = nullptr;
        MakeLicenseTemplate();
        MakeBakeTemplate();
        MakeProgressTemplate();

        // Pitched 90 degrees at a height of 10, the camera looks down the y axis. Taps on the jar
        // and the dispenser are aimed through it, so moving it moves those touches too.
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.transform().SetPosition({0, 10, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = cameraObject.AddComponent<engine::Camera>();

        jar->transform().SetPosition({0, kJarHeight, 0});
        // The event names are what tie the clips to the game: the first brings the jar in, the
        // second starts the serving.
        SetClip(*phases->controller, "pour", "StartPouring");
        SetClip(*phases->controller, "serve", "ServePancakes");
        MakePan();
        MakeToppings();
    }

    // --- The kitchen ---

    static void SetClip(engine::AnimatorController& machine, const std::string& state,
                        const std::string& event) {
        // Gives every state of that name one shared clip of 0.1 s with its event halfway, at 0.05
        // s. A name that matches no state changes nothing and raises no error, so a misspelt state
        // shows up only later, as a phase that never moves on.
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = state;
        clip->length = 0.1f;
        clip->events.push_back({0.05f, event});
        for (auto& s : machine.states)
            if (s.name == state)
                s.clip = clip;
    }

    // Each trigger gets a state of its own name and a transition into it. Apart from the flip the
    // states have no clip, because the level waits for an animation event only there.
    void MakePan() {
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->states.push_back({"idle", nullptr});
        for (const char* trigger : {"start_bake", "bake", "stop_bake", "flip"}) {
            machine->states.push_back({trigger, nullptr});
            machine->transitions.push_back({"", trigger, trigger});
        }
        auto flip = std::make_shared<engine::AnimationClip>();
        flip->name = "flip";
        flip->length = kClip;
        // The event sits at the very end of the clip, 0.5 s in, so the game hears of the flip no
        // sooner than the flip is over.
        flip->events.push_back({kClip, "FlipFinish"});
        // The last state pushed is the flip, because it stands last in the trigger list above. A
        // trigger added after it would take the clip instead.
        machine->states.back().clip = flip;

        GameObject& pan = world.CreateObject("Pan");
        game->panAnimator = pan.AddComponentWith<engine::Animator>(
            [&](engine::Animator& a) { a.controller = machine; });
        // The handler sits on the same object as the animator whose clip raises FlipFinish, and
        // passes it on to the game controller.
        pan.AddComponentWith<FinishFlipAnimationHandler>(
            [this](FinishFlipAnimationHandler& h) { h.gameController = game; });
    }

    void MakeToppings() {
        otherTemplates.push_back(engine::CreateTemplate("piece"));
        otherTemplates.back()->AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        otherTemplates.back()->AddComponent<engine::Rigidbody>();
        // Refers to the template object itself, not to the vector's slot, so it stays valid if
        // otherTemplates grows later.
        GameObject& piece = *otherTemplates.back();

        GameObject& toppings = world.CreateObject("Toppings");
        toppings.SetActive(false);  // until serving
        auto& controller = toppings.AddComponentWith<ToppingsController>(
            [this](ToppingsController& c) { c.gameController = game; });
        game->toppingsController = controller;
        GameObject& dispenser = toppings.CreateChild("dispenser");
        dispenser.transform().SetPosition(kDispenserHome);
        dispenser.AddComponent<engine::BoxCollider>();
        GameObject& spawn = dispenser.CreateChild("spawn");
        // One unit below the dispenser, and a child of it, so the spawn point travels along when
        // the dispenser moves: at home it is at (-3, 0, 3).
        spawn.transform().SetLocalPosition({0, -1, 0});
        auto& topping = dispenser.AddComponentWith<Topping>([&](Topping& t) {
            t.toppingsController = controller;
            t.toppings = piece;
            // A single piece is the whole supply, so one drop is enough to complete the topping
            // phase.
            t.maxCount = 1;
            t.spawnPoint = spawn.transform();
            // Seconds the dispenser takes to arrive. The test waits 0.6 s after picking it, which
            // leaves 0.1 s to spare.
            t.transactionTime = 0.5f;
            t.enabledPosition = {0, 2, 0};
        });
        controller.toppings.emplace_back(topping);
    }

    // --- The screens this test adds ---

    template <class T>
    T& AddScreen(WindowType id, const std::string& name, bool stay) {
        // Adds a template whose rect stretches over its whole parent: anchors at opposite corners
        // with no size delta. The id is set on the template's window, and the returned reference
        // stays good as the list grows, since the component belongs to the object and not to the
        // vector.
        windowTemplates.push_back(engine::CreateTemplate(name));
        GameObject& root = *windowTemplates.back();
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        auto& window = root.AddComponent<T>();
        window.id = Id(id);
        window.stayInStack = stay;
        return window;
    }

    // Anchors and pivot all sit in the lower left corner, so the area is read in the parent's own
    // coordinates from that corner. With a parent that fills the screen, the same rect can be
    // handed to Tap. The image is also what the progress bars fetch as their background and fill.
    static GameObject& Element(GameObject& parent, const std::string& name, Rect area) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(area.size());
        rect.SetAnchoredPosition(area.position());
        object.AddComponent<engine::Image>();
        return object;
    }

    void MakeLicenseTemplate() {
        auto& w = AddScreen<LicenseWindow>(WindowType::License, "License", false);
        w.licenseToggle = Element(w.gameObject(), "toggle", kToggle).AddComponent<engine::Toggle>();
        w.playButton = Element(w.gameObject(), "play", kPlay).AddComponent<engine::Button>();
        // Starts out refused, which the first touch on it in PlayTheFirstLevel relies on.
        w.playButton->interactable = false;
    }

    // The four zones add up to the 100 units of width: blue ends at 20, yellow at 66, green at 81
    // and red at 100. The hold in PlayTheFirstLevel is timed against the green stretch from 66 to
    // 81.
    void MakeBakeTemplate() {
        auto& w = AddScreen<BakeWindow>(WindowType::Bake, "Bake", false);
        w.gameConfig = config;
        // 100 units wide, climbing 100 a second while held and staying where it is let go.
        w.bakingProgress = kitchen_test::AddSlider(w.gameObject(), 100,
                                                   {{20, engine::Color::blue()},
                                                    {46, engine::Color::yellow()},
                                                    {15, engine::Color::green()},
                                                    {19, engine::Color::red()}},
                                                   100, 0);
    }

    void MakeProgressTemplate() {
        auto& w = AddScreen<ProgressWindow>(WindowType::Progress, "Progress", false);
        GameObject& root = w.gameObject();
        auto& clips = root.AddComponent<engine::Animation>();
        for (const char* name : {"ShowProgressWindow", "HideProgressWindow"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = kClip;
            clips.clips.push_back(clip);
        }
        // The hide clip is the last one pushed, so it gets the event that tells the window it is
        // gone. Swapping the two names in the list above would fire it at the end of the show
        // clip.
        clips.clips.back()->events.push_back({kClip, "OnWindowHided"});
        w.animation = clips;

        GameObject& pan = Element(root, "pan bar", {400, 1000, 280, 280});
        w.unlockPanProgress = pan.AddComponentWith<
            BaseModule::Tools::UI::ProgressBar>([&](BaseModule::Tools::UI::ProgressBar& bar) {
            bar.SetBackground(*pan.GetComponent<engine::Image>());
            bar.progressBar = Element(pan, "fill", {0, 0, 280, 280}).GetComponent<engine::Image>();
        });
        // Covers the same area as the pan bar, so it starts hidden.
        w.panDummy = Element(root, "pan dummy", {400, 1000, 280, 280});
        w.panDummy->SetActive(false);
        GameObject& group = Element(root, "decoration group", {200, 1400, 680, 100});
        // Placed relative to the group, so its zero position puts it at (200, 1400) on the screen.
        GameObject& decoration = Element(group, "decoration bar", {0, 0, 680, 100});
        otherTemplates.push_back(engine::CreateTemplate("separator"));
        w.unlockDecorationProgress =
            decoration.AddComponentWith<ProgressBarWithSeparator>([&](ProgressBarWithSeparator& b) {
                b.SetBackground(*decoration.GetComponent<engine::Image>());
                b.progressBar =
                    Element(decoration, "fill", {0, 0, 680, 100}).GetComponent<engine::Image>();
                // Must still be the separator pushed just above; another template added in between
                // would be picked up in its place.
                b.separator = *otherTemplates.back();
            });
        // Uses the same rect as the Next tap that ends the pour, so both screens are driven by one
        // constant.
        w.nextButton =
            Element(root, "next", screens_test::kNextButton).AddComponent<engine::Button>();
    }

    // --- Playing ---

    void Start() {
        // The recorder is made before the application controller, so it is already watching when
        // the first window opens.
        screens = world.CreateObject("Recorder")
                      .AddComponentWith<ScreenRecorder>(
                          [this](ScreenRecorder& r) { r.manager = Manager(); });
        world.CreateObject("Application")
            .AddComponentWith<ApplicationController>(
                [this](ApplicationController& c) { c.windowsManager = Manager(); });
    }

    Vector2 ScreenOf(Vector3 point) const { return camera->WorldToScreenPoint(point); }

    // Press at `from`, drag to `to` over `frames` frames, release there.
    void Drag(Vector2 from, Vector2 to, int frames) {
        // Builds a touch script with one event per frame. For 10 frames the press is at frame 0,
        // the moves at 1 to 10 each cover a tenth of the way, and the release comes at 11, one
        // frame after the pointer has reached its goal.
        std::string lines = engine::Format("0 press {0} {1}\n", from.x, from.y);
        for (int i = 1; i <= frames; ++i) {
            // Without the cast the division would be between integers, and the pointer would stay
            // put until a single jump in the last frame.
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / frames);
            lines += engine::Format("{0} move {1} {2}\n", i, p.x, p.y);
        }
        lines += engine::Format("{0} release {1} {2}\n", frames + 1, to.x, to.y);
        Play(lines);
    }

    // Holds the pointer down at `at` for `seconds`.
    void Hold(Vector2 at, double seconds) {
        // Counts 60 frames to the second and drops any fraction, so 0.8 s becomes 48 frames.
        const int frames = static_cast<int>(seconds * 60);
        Play(engine::Format("0 press {0} {1}\n{2} release {0} {1}", at.x, at.y, frames));
    }

    // From the agreement to the next level's order, as a player would.
    void PlayTheFirstLevel() {
        Start();
        // A failed ASSERT leaves only this method; the calling test goes on to its own checks,
        // which then fail as well. Look at the first failure reported.
        ASSERT_EQ(Stack(), std::vector<int>{Id(WindowType::License)});
        TouchTap(screens_test::Centre(kPlay));  // refused until the agreement is ticked
        EXPECT_EQ(Stack(), std::vector<int>{Id(WindowType::License)});
        Tap(kToggle);
        Tap(kPlay);
        EXPECT_TRUE(BaseModule::Tools::Storage::LicenseAgreementWasShown());

        // The order; the first press on the kitchen starts the pour.
        Tap(screens_test::kKitchen);
        world.StepSeconds(0.2);  // the pour clip brings the jar in
        ASSERT_TRUE(jar->gameObject().activeSelf());
        // Both ends are taken at the jar's height, so the screen points match the plane the jar is
        // in rather than the pancake's.
        Drag(ScreenOf({0, kJarHeight, 0}), ScreenOf({2, kJarHeight, 0}), 10);
        world.StepFrames(3);
        EXPECT_GT(game->Pancake()->FillPercent(), GameWindow::NextFillPercent);
        Tap(screens_test::kNextButton);

        // Bake: held until the marker stands in the excellent zone when the bake time is up.
        Hold(screens_test::kKitchen, 0.8);
        // A hold of 0.8 s at 100 units a second can carry the marker no further than 80, just
        // short of the red zone at 81.
        EXPECT_EQ(game->BakePhaseQuality(), GameController::PhaseQuality::Ok);
        world.StepSeconds(kClip + 2 * GameController::ServeInterval + 0.2);  // flip, then serve

        // One topping: pick the dispenser, wait for it to arrive, press to drop a piece.
        Tap(ScreenOf(kDispenserHome));
        // Longer than the dispenser's transactionTime of 0.5 s; the next press is meant for a
        // dispenser that has already arrived.
        world.StepSeconds(0.6);
        Tap(ScreenOf({1.5f, 2, -1.5f}));
        EXPECT_EQ(game->ToppingPhaseQuality(), GameController::PhaseQuality::Ok);
        Tap(screens_test::kDoneButton);

        // Result: Continue comes after 3 s and pays the whole award.
        world.StepSeconds(ResultWindow::ContinueDelay);
        Tap(screens_test::kContinueButton);
        EXPECT_EQ(user.Coins(), 30);
        // Lets a 0.5 s window clip run out, with 0.1 s over, before the bars are waited for.
        world.StepSeconds(kClip + 0.1);

        // Progress: both bars fill, Next goes on to the next order.
        world.StepSeconds(2.5);
        Tap(screens_test::kNextButton);
        // OnWindowHided comes at the end of the 0.5 s hide clip, so the wait has to outlast it
        // before the next order can be on top.
        world.StepSeconds(kClip + 0.1);
    }

    engine::Ref<engine::Camera> camera;
    engine::Ref<ScreenRecorder> screens;
};

// Order is expected twice, first for level 1 and then for level 2. The second one shows that Next
// on the progress screen really led on.
TEST_F(WholeLevelTest, TheFirstLevelPlayedFromTheAgreementToTheNextOrder) {
    PlayTheFirstLevel();
    EXPECT_EQ(
        screens->screens,
        (std::vector<int>{Id(WindowType::License), Id(WindowType::Order), Id(WindowType::Game),
                          Id(WindowType::Bake), Id(WindowType::Serve), Id(WindowType::Result),
                          Id(WindowType::Progress), Id(WindowType::Order)}));
    EXPECT_EQ(user.CurrentLevel(), 2);
    EXPECT_EQ(user.Coins(), 30);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), 34);
    EXPECT_EQ(user.NextPanProgress().Progress(), 25);
    // Each entry is an event followed by the level it was sent with. The pass is still reported
    // with level 1 and the load after it with level 2, which pins down when the level number
    // moves. The bake's start comes before the pour's finish, and the order is part of the check.
    EXPECT_EQ(metrics->EventsWithLevels(), (std::vector<std::string>{
                                               "progress/progress_load_level_1=1",
                                               "main/level_start=1",
                                               "main/pour_start=1",
                                               "main/bake_start=1",
                                               "main/pour_finish=1",
                                               "main/bake_finish=1",
                                               "main/topping_start=1",
                                               "main/topping_finish=1",
                                               "main/level_finish=1",
                                               "progress/progress_level_passed_1=1",
                                               "progress/progress_load_level_2=2",
                                               "main/level_start=2",
                                           }));
}

// The level as it sounds: each moment of it asks for its sound, and with sounds off nothing is
// asked for at all.
TEST_F(WholeLevelTest, TheLevelSoundsOnlyWithSoundsOn) {
    // The audio double has to be installed before the level is played, as it can only note what is
    // asked of it while its scope lasts.
    auto audio = std::make_shared<testing_support::NotedAudio>();
    engine::Audio::Scope installed(audio);
    world.CreateObject("Sounds").AddComponent<KitchenSounds>();
    PlayTheFirstLevel();
    // Each sound once, in the order first heard.
    std::vector<std::string> heard;
    // Repeats are dropped by searching the list so far, which keeps the order of first hearing; a
    // set would lose it. Several clicks before the pour thus count as one leading click.
    for (const std::string& sound : audio->played)
        if (std::find(heard.begin(), heard.end(), sound) == heard.end())
            heard.push_back(sound);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "pour (loop)", "sizzle (loop)", "flip",
                                               "topping_drop", "coins"}));
    // Stops the sounds while the noting audio is still installed, since its scope ends with the
    // test and two of the sounds are loops.
    Sounds::StopAll();
}

TEST_F(WholeLevelTest, NothingIsHeardWithSoundsOff) {
    auto audio = std::make_shared<testing_support::NotedAudio>();
    engine::Audio::Scope installed(audio);
    world.CreateObject("Sounds").AddComponent<KitchenSounds>();
    // Switched off before the first touch, so even the opening clicks must stay silent.
    BaseModule::Tools::Storage::SetSoundsEnabled(false);
    PlayTheFirstLevel();
    // Shows that the level was really played through; otherwise an empty list could just mean that
    // nothing happened.
    EXPECT_EQ(user.CurrentLevel(), 2);
    EXPECT_TRUE(audio->played.empty());
}

// On disk the level is a few saves, one for each frame that changed the profile rather than
// one for each of its writes; the file holds the level's end when the level is over.
TEST_F(WholeLevelTest, ALevelCostsAFewSavesThatEndWithTheWholeProfile) {
    // Declared first and so destroyed last: the frame saver and the preference store go before the
    // directory that holds their file.
    storage_testing::TempDir dir;
    const auto path = dir / "prefs.json";
    engine::PlayerPrefs::Scope onDisk(std::make_shared<engine::Preferences>(path));
    engine::PreferencesFrameSave frameSave(world);
    // The counter is not tied to this test's file, so only its growth over the level is compared.
    const uint64_t before = engine::DurableFile::Replacements();
    PlayTheFirstLevel();
    EXPECT_LE(engine::DurableFile::Replacements() - before, 4u);
    // A second reader opened on the same path, so the values come from the file and not from the
    // live store's memory. Every default of 0 differs from the value expected, so a missing key
    // fails too.
    const engine::Preferences saved(path);
    EXPECT_EQ(saved.GetInt("license_agreement_shown", 0), 1);
    EXPECT_EQ(saved.GetInt("current_level", 0), 2);
    EXPECT_EQ(saved.GetInt("coins", 0), 30);
    EXPECT_EQ(saved.GetInt("next_pan_progress", 0), 25);
    EXPECT_EQ(saved.GetInt("next_decor_progress", 0), 34);
}

}  // namespace
