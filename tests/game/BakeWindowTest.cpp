#include "game/BakeWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/core/Objects.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "profile/UserData.h"
#include "support/WorldFixture.h"
#include "tests/game/BakeSlider.h"
#include "tests/game/MetricsCapture.h"

namespace {

using BaseModule::Tools::WindowType;
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;
using BakeState = GameController::BakeState;

// The serve screen: runs onShow when it opens.
class ServeProbe : public Window {
public:
    std::function<void()> onShow;
    void Show(const std::any&) override {
        if (onShow)
            onShow();
    }
};

// A level controller with steam and smoke, and a window manager with a bake screen template
// (a slider 100 units wide, so Progress is the marker's x, climbing 2 units a frame while
// held) and a serve screen template.
class BakeWindowTest : public testing_support::WorldTest {
protected:
    BakeWindowTest() {
        config->bakeDuration = 1.0f;
        steam = world.CreateObject("Steam").AddComponent<engine::ParticleSystem>();
        smoke = world.CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
        game = world.CreateObject("Kitchen").AddComponentWith<GameController>(
            [this](GameController& c) {
                c.config = config;
                c.steamParticles = steam;
                c.overBakeParticles = smoke;
            });

        bakeTemplate = engine::CreateTemplate("bake");
        engine::GameObject& caption = bakeTemplate->CreateChild("caption");
        auto& text = caption.AddComponent<engine::Text>();
        engine::GameObject& hint = bakeTemplate->CreateChild("hint");
        engine::GameObject& bakeHint = bakeTemplate->CreateChild("bake hint");
        bakeHint.SetActive(false);
        // The slider gets no coloured zones, since these tests read nothing but the marker. At 60
        // frames a second the rise of 120 gives 2 units a frame, and the fall of 60 gives 1.
        BakingProgress& slider = kitchen_test::AddSlider(*bakeTemplate, 100, {}, 120, 60);
        auto& bake = bakeTemplate->AddComponent<BakeWindow>();
        bake.id = static_cast<int>(WindowType::Bake);
        bake.gameConfig = config;
        bake.orderNumber = text;
        bake.hint = hint;
        bake.bakeHint = bakeHint;
        bake.bakingProgress = slider;

        serveTemplate = engine::CreateTemplate("serve");
        auto& serve = serveTemplate->AddComponent<ServeProbe>();
        serve.id = static_cast<int>(WindowType::Serve);
        // Copies the events and the finish count at the moment the serve screen shows, so a test
        // can check the order afterwards, when the final state alone would no longer reveal it.
        serve.onShow = [this] {
            atServe = metrics.Events();
            finishesAtServe = Finishes();
        };

        manager =
            world.CreateObject("windows").AddComponentWith<WindowsManager>([&](WindowsManager& m) {
                m.windows.emplace_back(bake);
                m.windows.emplace_back(serve);
            });
    }
    // The world was given the input system by reference while this fixture owns it, so it has to
    // be taken out before the member is freed.
    ~BakeWindowTest() override {
        if (input)
            world.RemoveSystem(*input);
    }

    // Keeps the live window in `bake`, which is distinct from the template the manager was given.
    // Slider and PlaceMarker dereference it, so they need this call first.
    BakeWindow& Open() {
        bake = manager->OpenWindow(static_cast<int>(WindowType::Bake)).As<BakeWindow>();
        return *bake;
    }
    // Call it once per test: a second call would free the first input system while the world still
    // refers to it. A script that fails to parse ends this helper with a failure but not the
    // calling test.
    void Play(const std::string& text) {
        const engine::InputScript script = engine::InputScript::Parse(text);
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        input = std::make_unique<engine::ScriptedInput>(world,
                                                        engine::InputScriptPlayer(script.events()));
        world.AddSystem(*input);
    }

    BakingProgress& Slider() const { return *bake->bakingProgress; }
    void PlaceMarker(float x) const {
        Slider().slider->rectTransform().SetAnchoredPosition({x, 0});
    }
    // Counts by prefix, whatever the result, so a second finish with a different result is noticed
    // too.
    int Finishes() const {
        int n = 0;
        for (const std::string& line : log.Texts())
            n += line.starts_with("Bake finished ") ? 1 : 0;
        return n;
    }
    // With no window open there is no top entry, and the answer is false.
    bool ServeOpen() const {
        const auto top = manager->OpenWindows().Peek();
        return top && top->id == static_cast<int>(WindowType::Serve);
    }

    engine::PlayerPrefs::Scope prefs;
    kitchen_test::MetricsCapture metrics;
    // What had happened when the serve screen opened.
    std::vector<std::string> atServe;
    int finishesAtServe = 0;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    engine::Ref<engine::ParticleSystem> steam, smoke;
    engine::Ref<GameController> game;
    std::unique_ptr<engine::GameObject> bakeTemplate, serveTemplate;
    engine::Ref<WindowsManager> manager;
    engine::Ref<BakeWindow> bake;
    std::unique_ptr<engine::ScriptedInput> input;
};

TEST_F(BakeWindowTest, OpeningStartsTheBakePhaseShowsTheOrderAndReportsLast) {
    UserData::Instance().SetCurrentLevel(4);
    Open();
    EXPECT_EQ(bake->orderNumber->text, "ORDER 4");
    EXPECT_TRUE(Slider().Active());
    // No level has been loaded, so there is no pancake to measure and the fill is not a number.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fill percent NaN"));
    EXPECT_EQ(metrics.Events(), (std::vector<std::string>{"main bake_start"}));
    // Two seconds is twice the bake time, so a timer running at marker 0 would have finished by
    // now.
    world.StepFrames(120);  // a cold marker never bakes
    EXPECT_FALSE(steam->isEmitting());
    EXPECT_EQ(Finishes(), 0);
}

struct EdgeCase {
    float marker;
    const char* result;  // "Bake finished " + this
    int finishFrame;     // counted from the first frame after opening
};

class BakeWindowEdgeTest : public BakeWindowTest, public testing::WithParamInterface<EdgeCase> {};

// Baking starts in frame 1, so a bake time of 1 s ends in frame 61; a burn ends 1.5 s after it.
TEST_P(BakeWindowEdgeTest, WhereTheMarkerIsWhenTheTimeEndsDecidesTheResult) {
    const EdgeCase& c = GetParam();
    Open();
    // No pointer event is sent in this test, so nothing moves the marker and it stays in its zone
    // until the time ends.
    PlaceMarker(c.marker);
    // Stops one frame short of the end, so the next step pins the finish to an exact frame rather
    // than a range.
    world.StepFrames(c.finishFrame - 1);
    EXPECT_EQ(Finishes(), 0);
    EXPECT_TRUE(steam->isEmitting() || smoke->isEmitting());
    world.Step();
    EXPECT_TRUE(log.Contains(std::string("Bake finished ") + c.result));
    EXPECT_FALSE(Slider().Active());
    EXPECT_TRUE(ServeOpen());
    // The end is reported after the level heard of it and before the serve screen opened.
    EXPECT_EQ(finishesAtServe, 1);
    EXPECT_EQ(atServe, (std::vector<std::string>{"main bake_start", "main bake_finish"}));
    world.StepFrames(120);
    EXPECT_EQ(Finishes(), 1);
}

// The pairs 66/67 and 81/82 sit on both sides of a border, and 21 is the lowest percent that
// bakes. At 82 the burn starts in frame 1, and 1.5 s is 90 frames, hence frame 91.
INSTANTIATE_TEST_SUITE_P(Thresholds, BakeWindowEdgeTest,
                         testing::Values(EdgeCase{21, "Good", 61}, EdgeCase{66, "Good", 61},
                                         EdgeCase{67, "Excelent", 61}, EdgeCase{81, "Excelent", 61},
                                         EdgeCase{82, "Bad", 91}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             // Gives names such as Marker67_Excelent. GoogleTest needs them
                             // unique, so two cases with the same whole marker value and result
                             // would clash.
                             return "Marker" + std::to_string(static_cast<int>(info.param.marker)) +
                                    "_" + info.param.result;
                         });

TEST_F(BakeWindowTest, FallingToTwentyStopsTheSteamAndTheNextRiseStartsTheTimeAgain) {
    Open();
    PlaceMarker(40);
    world.StepFrames(50);
    EXPECT_TRUE(steam->isEmitting());
    PlaceMarker(20);
    world.Step();
    EXPECT_FALSE(steam->isEmitting());
    // The 50 frames at 40 and these 60 together exceed one second, so no finish shows that the
    // time does not run at 20.
    world.StepFrames(60);
    EXPECT_EQ(Finishes(), 0);
    PlaceMarker(21);
    world.StepFrames(60);  // 59 frames after the rise: not yet
    EXPECT_EQ(Finishes(), 0);
    world.Step();
    EXPECT_TRUE(log.Contains("Bake finished Good"));
}

TEST_F(BakeWindowTest, WithABakeTimeOfZeroTheFirstBakingFrameFinishes) {
    // Set before the window opens; the fixture's constructor had put one second here.
    config->bakeDuration = 0;
    Open();
    PlaceMarker(70);
    world.Step();
    EXPECT_TRUE(log.Contains("Bake finished Excelent"));
    EXPECT_EQ(game->BakePhaseQuality(), GameController::PhaseQuality::Ok);
    world.StepFrames(10);
    EXPECT_EQ(Finishes(), 1);
}

TEST_F(BakeWindowTest, HoldingPastTheBurnBurnsOnceAndEndsBadAfterTheWait) {
    Open();
    // Held from the first frame at 2 units a frame: past 81 after 41 frames, then to the end.
    Play("0s press 5 5\n1s release 5 5\n1.8s press 5 5\n1.9s release 5 5\n");
    int burn = 0;
    // The limit of 60 turns a burn that does not come into a failed expectation instead of an
    // endless loop.
    while (!smoke->isEmitting() && burn < 60) {
        world.Step();
        ++burn;
    }
    // The first value past 81 is 82, reached by 41 climbs of 2; the bound leaves one frame of
    // slack.
    EXPECT_LE(burn, 42);
    EXPECT_GE(Slider().Progress(), 82);
    EXPECT_FALSE(steam->isEmitting());
    EXPECT_FALSE(Slider().CanMoveBack());
    world.StepFrames(60 - burn);  // up to the release
    EXPECT_EQ(Slider().Progress(), 100);
    world.StepFrames(30);
    EXPECT_EQ(Slider().Progress(), 100);  // released, it stays

    // The press at 1.8 s hides the hint again.
    bake->hint->SetActive(true);
    // Puts both hints back to the template's state, so the expectations below can hold only if the
    // second press switches them.
    bake->bakeHint->SetActive(false);
    // 90 frames have passed since opening: burn, then 60 - burn, then 30. This brings the total to
    // burn + 89; with a burn in frame 41 it steps 40 frames to frame 130, and the finish is due in
    // frame 131. The press at 1.8 s falls inside this stretch.
    world.StepFrames(burn + 89 - 90);
    EXPECT_EQ(Finishes(), 0);
    EXPECT_FALSE(bake->hint->activeSelf());
    EXPECT_TRUE(bake->bakeHint->activeSelf());
    world.Step();  // 1.5 s after the burn
    EXPECT_TRUE(log.Contains("Bake finished Bad"));
    EXPECT_EQ(game->BakePhaseQuality(), GameController::PhaseQuality::Bad);
    EXPECT_TRUE(ServeOpen());
    world.StepFrames(60);
    EXPECT_EQ(Finishes(), 1);
}

// A hint that can fade cross-fades: the first press starts it fading out over game time, and
// it goes once faded, whole again for its next showing.
TEST_F(BakeWindowTest, TheFirstPressFadesTheHintOut) {
    bakeTemplate->transform().Find("hint")->gameObject().AddComponent<engine::CanvasGroup>();
    Open();
    auto& group = *bake->hint->GetComponent<engine::CanvasGroup>();
    Play("0.1s press 5 5\n0.15s release 5 5\n0.5s press 5 5\n0.55s release 5 5\n");
    world.StepFrames(7);  // the press, at 0.1 s
    EXPECT_TRUE(bake->bakeHint->activeSelf());
    float last = 1.0f;
    for (int frame = 1; frame < 12; ++frame) {
        ASSERT_TRUE(bake->hint->activeSelf()) << frame;
        EXPECT_LT(group.alpha(), last) << frame;
        last = group.alpha();
        world.Step();
    }
    EXPECT_FALSE(bake->hint->activeSelf());
    EXPECT_EQ(group.alpha(), 1.0f);
    world.StepFrames(30);  // the second press leaves it gone
    EXPECT_FALSE(bake->hint->activeSelf());
}

}  // namespace
