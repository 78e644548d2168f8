/*
 * Runs the level flow of pouring, baking, flipping, serving, topping and ordering on a kitchen
 * assembled in code. The fixture creates templates and scene objects, and Build then creates the
 * controller from them, so changes to the template lists must come before Build. LoadLevel makes a
 * fresh pancake and buyer, and animation events carry control between phases: the pour clip's end
 * activates the jar, the flip's end starts the serve clip, and that clip's end starts the copies.
 * Tests call the controller, step the world so triggers and clips take effect, and read animator
 * states, children, particles and log lines.
 */
#include "game/GameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/FinishFlipAnimationHandler.h"
#include "game/Pan.h"
#include "game/ToppingsController.h"
#include "sdk/RecordingMetricsSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "statistics/Statistic.h"
#include "tests/game/KitchenFixture.h"

namespace {

using Assets::Scripts::PancakePart;
using engine::Vector3;
using kitchen_test::KitchenTest;
using PhaseQuality = GameController::PhaseQuality;
using BakeState = GameController::BakeState;

// Event times are in seconds from the clip's start, so an event placed at `length` fires as the
// clip ends.
std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length,
                                            std::vector<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->events = std::move(events);
    return clip;
}

// States named after their triggers, reachable from anywhere; a clip's end leads to "idle".
std::shared_ptr<engine::AnimatorController> Machine(
    std::vector<engine::AnimatorController::State> states) {
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->states.push_back({"idle", nullptr});
    for (auto& state : states) {
        // The fields are source, target and trigger: an empty source means any state, and an empty
        // trigger means the end of the clip. This has to come before the state is moved into the
        // list below, because it reads the name.
        machine->transitions.push_back({"", state.name, state.name});
        // A state without a clip gets no way back to idle, so it holds until another trigger
        // fires. That lets a test read "bake" or "win" some frames later.
        if (state.clip)
            machine->transitions.push_back({state.name, "idle", ""});
        machine->states.push_back(std::move(state));
    }
    return machine;
}

constexpr float kPourClip = 0.5f;
constexpr float kServeClip = 0.25f;
constexpr float kFlipClip = 0.5f;

// A kitchen built in code: the phases' animator on the controller's object, whose "pour" clip
// ends by activating the jar and whose "serve" clip starts serving; the pan's animator with
// the flip handler, whose "flip" clip ends the flip; a jar above the pancake; a plate with the
// serve container 5 units to the right; two buyers; decorations 1, 2 (twice), 3 (without an
// object) and 4.
class GameControllerTest : public KitchenTest {
protected:
    GameControllerTest() {
        config = std::make_shared<GameConfig>();
        config->servePancakesCount = 3;
        // The index doubles as the type value, and a level picks the template whose index equals
        // its number.
        for (int i = 1; i <= 3; ++i)
            pancakeTemplates.push_back(
                kitchen_test::PancakeTemplate(i, static_cast<Pancake::Type>(i)));
        for (const char* name : {"buyer A", "buyer B"}) {
            buyerTemplates.push_back(engine::CreateTemplate(name));
            engine::GameObject& figure = buyerTemplates.back()->CreateChild("figure");
            // The animator sits on a child, not beside the Buyer component, which is why
            // BuyerState searches the children.
            figure.AddComponent<engine::Animator>().controller =
                Machine({{"win", nullptr}, {"sad", nullptr}});
            buyerTemplates.back()->AddComponent<Buyer>();
        }

        container = world.CreateObject("Pancake container").transform();
        buyerContainer = world.CreateObject("Buyers").transform();

        engine::GameObject& panRig = world.CreateObject("Pan rig");
        panAnimator = panRig.AddComponentWith<engine::Animator>([](engine::Animator& a) {
            // The flip event names FlipFinish, which the handler added to this same object
            // implements. The other states have no clip and so keep the pan where the last trigger
            // put it.
            a.controller =
                Machine({{"start_bake", nullptr},
                         {"bake", nullptr},
                         {"stop_bake", nullptr},
                         {"flip", Clip("flip", kFlipClip, {{kFlipClip, "FlipFinish"}})}});
        });
        flipHandler = panRig.AddComponent<FinishFlipAnimationHandler>();
        panRig.CreateChild("Pan").AddComponent<Pan>();

        steam = world.CreateObject("Steam").AddComponent<engine::ParticleSystem>();
        overBake = world.CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
        newDecor = world.CreateObject("Sparkles").AddComponent<engine::ParticleSystem>();

        MakeJar();
        MakePlate();

        toppings = world.CreateObject("Toppings").AddComponent<ToppingsController>();
        // Starts switched off so that its activation can be credited to the controller.
        toppings->gameObject().SetActive(false);

        // The positions differ so that the effect's place tells which decoration appeared; 20 and
        // 21 belong to the two entries of the same type.
        const float places[] = {10, 20, 21, 40};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& decor = world.CreateObject("decor " + std::to_string(i));
            decor.transform().SetPosition({places[i], 0, 5});
            decor.SetActive(false);
            decorObjects.emplace_back(decor);
        }
    }

    // The root stays inactive until the pour animation's event activates it, which tests use as
    // the sign that pouring has begun. It hangs at height 1, the height along which the level test
    // drags the pointer.
    void MakeJar() {
        engine::GameObject& root = world.CreateObject("Jar");
        root.SetActive(false);
        root.transform().SetPosition({-1, 1, 0});
        engine::GameObject& tilting = root.CreateChild("tilt");
        engine::GameObject& visual = tilting.CreateChild("container");
        engine::GameObject& surface = tilting.CreateChild("fill");
        auto& stream = root.CreateChild("stream").AddComponent<engine::ParticleSystem>();
        jarMaterial = std::make_shared<engine::Material>();
        jar = root.AddComponentWith<Jar>([&](Jar& j) {
            j.fillMaterial = jarMaterial;
            j.particles = stream;
            j.fill = surface.transform();
            j.container = visual.transform();
            j.jar = tilting.transform();
            j.speed = 2;
            j.rotateAngle = 60;
            j.movePosition = {0, -0.2f, 0};
        });
    }

    // The collider is 0.2 thick and the serve container sits 0.3 above the plate's origin, so
    // copies start above the surface and settle onto it.
    void MakePlate() {
        engine::GameObject& plateObject = world.CreateObject("Plate");
        plateObject.transform().SetPosition({5, 0, 0});
        plateObject.AddComponent<engine::BoxCollider>().SetSize({3, 0.2f, 3});
        engine::GameObject& look = plateObject.CreateChild("look");
        plate = plateObject.AddComponentWith<Plate>(
            [&](Plate& p) { p.plateContainer = look.transform(); });
        engine::GameObject& serve = plateObject.CreateChild("serve");
        serve.transform().SetLocalPosition({0, 0.3f, 0});
        serveContainer = serve.transform();
    }

    // The controller, created as a scene would: every field set before its creation.
    GameController& Build() {
        // The template references are gathered here, so a test that clears or refills the template
        // lists does so before this call. The controller's lists do not follow the fixture's
        // vectors afterwards.
        engine::GameObject& kitchen = world.CreateObject("Kitchen");
        // The animator shares the controller's object because its clips name events, StartPouring
        // and ServePancakes, that are meant for the controller.
        phases = kitchen.AddComponentWith<engine::Animator>([](engine::Animator& a) {
            a.controller =
                Machine({{"pour", Clip("pour", kPourClip, {{kPourClip, "StartPouring"}})},
                         {"serve", Clip("serve", kServeClip, {{kServeClip, "ServePancakes"}})},
                         {"give_order", nullptr}});
        });
        controller = kitchen.AddComponentWith<GameController>([this](GameController& c) {
            c.config = config;
            c.animator = phases;
            for (const auto& prefab : pancakeTemplates)
                c.pancakes.emplace_back(prefab->GetComponent<Pancake>());
            c.pancakeContainer = container;
            c.panAnimator = panAnimator;
            c.steamParticles = steam;
            c.overBakeParticles = overBake;
            c.jar = jar;
            c.plate = plate;
            c.serveContainer = serveContainer;
            for (const auto& prefab : buyerTemplates)
                c.buyers.emplace_back(prefab->GetComponent<Buyer>());
            c.buyerContainer = buyerContainer;
            // The entries cover a type with two objects and a type with none, as well as the plain
            // case.
            c.decorations = {{DecorationType::Decoration1, decorObjects[0]},
                             {DecorationType::Decoration2, decorObjects[1]},
                             {DecorationType::Decoration2, decorObjects[2]},
                             {DecorationType::Decoration3, nullptr},
                             {DecorationType::Decoration4, decorObjects[3]}};
            c.newDecorParticles = newDecor;
            c.toppingsController = toppings;
        });
        // The handler was made before the controller, so the link can only be closed now. Without
        // it the end of the flip would lead nowhere.
        flipHandler->gameController = controller;
        return *controller;
    }

    // Sets every part of the template's pixel budget.
    void SetBudget(size_t templateIndex, int pixels) {
        // The argument true includes inactive parts. The change reaches pancakes created from the
        // template afterwards, so LoadLevel has to follow for it to count.
        for (auto* part :
             pancakeTemplates.at(templateIndex)->GetComponentsInChildren<PancakePart>(true))
            part->maxCorrectPixels = pixels;
    }

    // One drop at the centre of each part, stepped to its first disc: 250 pixels each.
    void PaintFirstDiscs() {
        // Needs a loaded level with a pancake, since the current one is dereferenced. With two
        // parts this paints 500 pixels.
        for (const auto& part : controller->Pancake()->Parts())
            part->AddDrop({0.5f, 0.5f}, engine::Color::red());
        world.StepFrames(3);
    }

    // The condition runs before each step and once more in the final assertion, so one with side
    // effects must bear another call after it has returned true. The default limit is ten seconds
    // of frames. Running out fails the test but returns only from this helper.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            world.Step();
        ASSERT_TRUE(done());
    }

    // Takes the last child, because a replaced buyer can remain under the container until the next
    // step, with the new one behind it.
    Buyer* TheBuyer() const {
        return buyerContainer->childCount() == 0
                   ? nullptr
                   : buyerContainer->GetChild(buyerContainer->childCount() - 1)
                         .gameObject()
                         .GetComponent<Buyer>();
    }
    // Returns an empty string when there is no buyer, which matches no state name.
    std::string BuyerState() const {
        Buyer* buyer = TheBuyer();
        return buyer ? buyer->GetComponentInChildren<engine::Animator>()->CurrentStateName() : "";
    }

    std::shared_ptr<GameConfig> config;
    std::vector<std::unique_ptr<engine::GameObject>> pancakeTemplates;
    std::vector<std::unique_ptr<engine::GameObject>> buyerTemplates;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Transform> buyerContainer;
    engine::Ref<engine::Animator> panAnimator;
    engine::Ref<FinishFlipAnimationHandler> flipHandler;
    engine::Ref<engine::ParticleSystem> steam, overBake, newDecor;
    std::shared_ptr<engine::Material> jarMaterial;
    engine::Ref<Jar> jar;
    engine::Ref<Plate> plate;
    engine::Ref<engine::Transform> serveContainer;
    // Without dispensers: only switched on and off here.
    engine::Ref<ToppingsController> toppings;
    std::vector<engine::Ref<engine::GameObject>> decorObjects;
    engine::Ref<engine::Animator> phases;
    engine::Ref<GameController> controller;
};

TEST_F(GameControllerTest, ALevelFromLoadingToTheOrder) {
    GameController& game = Build();
    // Set before loading, since LoadLevel reads the current level to choose the pancake.
    user.SetCurrentLevel(2);
    game.LoadLevel();
    ASSERT_NE(game.Pancake(), nullptr);
    EXPECT_EQ(game.Pancake()->index, 2);
    EXPECT_EQ(game.Pancake()->transform().parent(), container.Get());
    EXPECT_FALSE(plate->gameObject().activeSelf());
    ASSERT_NE(TheBuyer(), nullptr);
    // The pour, bake and topping phases all count as bad until they have gone well.
    EXPECT_EQ(game.GetBadRating(), 3);

    // Pour: the tap starts the "pour" animation, whose end activates the jar.
    game.StartPourPhase();
    // A trigger takes effect when the animator updates, so a step is needed before the state can
    // be read.
    world.Step();
    EXPECT_EQ(phases->CurrentStateName(), "pour");
    EXPECT_FALSE(jar->gameObject().activeSelf());
    StepUntil([&] { return jar->gameObject().activeSelf(); });
    EXPECT_GE(world.time(), kPourClip);

    game.ChangeColor(engine::Color::red());
    EXPECT_EQ(jarMaterial->color, engine::Color::red());
    // The press lands where the jar hangs, at (-1, 1, 0), turned into screen coordinates.
    const engine::Vector2 start = ScreenOf({-1, 1, 0});
    engine::Input::PointerDown(0, start.x, start.y);
    StepUntil([&] { return jar->CanAddDrops(); });
    // Three rows with 13 points each, from x = -1.8 to 1.8 in steps of 0.3. The limit of 1.85 lies
    // between the last point and the next, so rounding in the sum cannot drop or add one.
    std::vector<Vector3> path;
    for (float z : {-0.6f, 0.0f, 0.6f})
        for (float x = -1.8f; x < 1.85f; x += 0.3f)
            path.push_back({x, 1, z});
    size_t next = 0;
    // Moves the pointer by one point a frame and ends as soon as the fill would rate as Ok. Once
    // the path is used up it goes on stepping, which gives drops under way time to land.
    StepUntil([&] {
        if (game.Pancake()->FillPercent() > 0.8f)
            return true;
        if (next < path.size()) {
            const engine::Vector2 p = ScreenOf(path[next++]);
            engine::Input::PointerMove(p.x, p.y);
        }
        return false;
    });
    engine::Input::PointerUp(0, 0, 0);
    world.Step();

    // Bake: the pour is rated by the amount alone, although half of it has the wrong colour.
    const float fill = game.Pancake()->FillPercent();
    EXPECT_LT(game.Pancake()->CorrectPercent(), fill * 0.75f);
    // This call rates the pour, so the fill is read just before it for comparison with the logged
    // value.
    game.StartBakePhase();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Fill percent " + engine::Format("{0}", fill)));
    EXPECT_EQ(game.PourPhaseQuality(), PhaseQuality::Ok);
    EXPECT_FALSE(jar->gameObject().activeSelf());
    world.Step();
    EXPECT_EQ(panAnimator->CurrentStateName(), "start_bake");

    game.Baking();
    world.Step();
    EXPECT_EQ(panAnimator->CurrentStateName(), "bake");
    EXPECT_TRUE(steam->isEmitting());
    world.StepFrames(10);
    game.StopBaking();
    world.Step();
    EXPECT_EQ(panAnimator->CurrentStateName(), "stop_bake");
    EXPECT_FALSE(steam->isEmitting());
    EXPECT_GT(steam->particleCount(), 0);  // the live steam fades out
    // Starts the steam again so that OverBake has live steam to clear; the StopBaking above showed
    // the gentler end, where particles fade.
    game.Baking();
    world.StepFrames(5);
    game.OverBake();
    EXPECT_FALSE(steam->isPlaying());  // cleared at once
    EXPECT_TRUE(overBake->isEmitting());

    // The bake ends: the pan flips, and the end of the flip starts serving.
    game.BakeFinished(BakeState::Excelent);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Bake finished Excelent"));
    EXPECT_EQ(game.BakePhaseQuality(), PhaseQuality::Ok);
    // Finishing the bake removes the poured drops and gives the parts their target colour, so the
    // red poured earlier is no longer seen.
    for (const auto& part : game.Pancake()->Parts()) {
        EXPECT_TRUE(part->Drops().empty());
        EXPECT_EQ(part->Material()->color, engine::ToColor(part->correctColor));
    }
    std::vector<double> copiesAt;
    double toppingsAt = -1;
    // The handler also ends the wait below by setting toppingsAt. It checks the copies itself,
    // because the claim is that the third is already there when the event is raised.
    auto subscription = game.onStarAddToping.Subscribe([&] {
        toppingsAt = world.time();
        EXPECT_EQ(serveContainer->childCount(), 3);
    });
    world.Step();
    EXPECT_EQ(panAnimator->CurrentStateName(), "flip");
    // Notes the world's time when a further copy is found, at most one a call, which is enough as
    // copies come 12 frames apart. The local position is read in that same frame, before the copy
    // has fallen.
    StepUntil([&] {
        if (static_cast<size_t>(serveContainer->childCount()) > copiesAt.size()) {
            copiesAt.push_back(world.time());
            engine::Transform& copy = serveContainer->GetChild(serveContainer->childCount() - 1);
            EXPECT_EQ(copy.localPosition(), Vector3::zero());
            EXPECT_NE(copy.GetComponent<Pancake>(), nullptr);
        }
        return toppingsAt >= 0;
    });
    EXPECT_TRUE(plate->gameObject().activeSelf());
    EXPECT_EQ(ChildNames(*plate->plateContainer), std::vector<std::string>{"plate 1"});
    ASSERT_EQ(copiesAt.size(), 3u);
    EXPECT_NEAR(copiesAt[1] - copiesAt[0], 0.2, 1e-9);
    EXPECT_NEAR(copiesAt[2] - copiesAt[1], 0.2, 1e-9);
    // The toppings begin in the frame of the last copy, with no further wait.
    EXPECT_EQ(toppingsAt, copiesAt[2]);
    EXPECT_TRUE(toppings->gameObject().activeSelf());

    // A topping, then the order.
    EXPECT_EQ(game.ToppingPhaseQuality(), PhaseQuality::Bad);
    // Without this call the topping phase would still be bad and the rating 1, as the line above
    // shows.
    game.ServeWithTopping();
    EXPECT_EQ(game.ToppingPhaseQuality(), PhaseQuality::Ok);
    EXPECT_EQ(game.GetBadRating(), 0);
    EXPECT_TRUE(game.IsGoodOrder());
    game.GiveOrder();
    EXPECT_FALSE(toppings->gameObject().activeSelf());
    world.Step();
    EXPECT_EQ(phases->CurrentStateName(), "give_order");
    EXPECT_EQ(BuyerState(), "win");
}

TEST_F(GameControllerTest, ThePourIsOkFromEightyPercentFillAndLogsTheFraction) {
    struct Case {
        int budgetPerPart;
        bool paint;  // two discs of 250 pixels
        PhaseQuality expected;
        const char* logged;
    };
    // The pancake has two parts, so 500 painted pixels are divided by twice the budget: 500 / 624
    // is 0.801282 and passes, 500 / 626 is 0.798722 and fails. A budget of zero gives 0 / 0, and
    // since a comparison with not-a-number is false, that pour is rated Bad.
    const Case cases[] = {
        {312, true, PhaseQuality::Ok, "Fill percent 0.801282"},
        {313, true, PhaseQuality::Bad, "Fill percent 0.798722"},
        {250, true, PhaseQuality::Ok, "Fill percent 1"},
        {2000, true, PhaseQuality::Bad, "Fill percent 0.125"},
        {250, false, PhaseQuality::Bad, "Fill percent 0"},
        {0, false, PhaseQuality::Bad, "Fill percent NaN"},  // no budget: not a number
    };
    GameController& game = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Set on the template before loading, because the new pancake takes its budget from there.
        SetBudget(0, c.budgetPerPart);
        game.LoadLevel();
        if (c.paint)
            PaintFirstDiscs();
        // Loading and painting may log too, and the comparison below expects the fill line alone.
        log.Clear();
        game.StartBakePhase();
        EXPECT_EQ(game.PourPhaseQuality(), c.expected);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logged});
    }
}

TEST_F(GameControllerTest, ExactlyEightyPercentIsAnOkPour) {
    GameController& game = Build();
    // 500 painted pixels over a budget of 625: exactly 0.8.
    pancakeTemplates[0]->GetComponentsInChildren<PancakePart>(true)[0]->maxCorrectPixels = 313;
    pancakeTemplates[0]->GetComponentsInChildren<PancakePart>(true)[1]->maxCorrectPixels = 312;
    game.LoadLevel();
    PaintFirstDiscs();
    game.StartBakePhase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fill percent 0.8"));
    EXPECT_EQ(game.PourPhaseQuality(), PhaseQuality::Ok);

    // Raises the total budget to 313 + 320 = 633, and 500 / 633 is 0.789889, just under the limit.
    pancakeTemplates[0]->GetComponentsInChildren<PancakePart>(true)[1]->maxCorrectPixels = 320;
    game.LoadLevel();
    PaintFirstDiscs();
    game.StartBakePhase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fill percent 0.789889"));
    EXPECT_EQ(game.PourPhaseQuality(), PhaseQuality::Bad);
}

TEST_F(GameControllerTest, RatingsAndTheBuyersReactionFollowTheBadPhases) {
    struct Case {
        bool pour;
        BakeState bake;
        bool topping;
        int bad;
        bool good;
        const char* buyer;
    };
    // An order is good with at most one bad phase, whichever it is. A Good bake counts against the
    // order exactly as a Bad one does, so with the topping missing it already makes two.
    const Case cases[] = {
        {true, BakeState::Excelent, true, 0, true, "win"},
        {true, BakeState::Excelent, false, 1, true, "win"},  // only the topping missing
        {false, BakeState::Excelent, true, 1, true, "win"},
        {true, BakeState::Bad, true, 1, true, "win"},
        {true, BakeState::Good, false, 2, false, "sad"},  // a good bake is not excellent
        {false, BakeState::Good, true, 2, false, "sad"},
        {false, BakeState::Bad, false, 3, false, "sad"},
    };
    // 250 is the size of one disc, so painting once fills a part's budget and the pour rates as
    // Ok.
    SetBudget(0, 250);
    GameController& game = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        game.LoadLevel();
        // Lets the buyer of the previous round disappear, so that exactly one is left to react.
        world.Step();
        ASSERT_EQ(buyerContainer->childCount(), 1);
        if (c.pour)
            PaintFirstDiscs();
        game.StartBakePhase();
        game.BakeFinished(c.bake);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Info, "Bake finished " + std::string(ToString(c.bake))));
        if (c.topping)
            game.ServeWithTopping();
        EXPECT_EQ(game.GetBadRating(), c.bad);
        EXPECT_EQ(game.IsGoodOrder(), c.good);
        game.GiveOrder();
        world.Step();
        EXPECT_EQ(BuyerState(), c.buyer);
    }
}

TEST_F(GameControllerTest, LoadingALevelResetsItAndReplacesPancakeBuyerAndServedCopies) {
    GameController& game = Build();
    game.LoadLevel();
    // A reference that turns empty when its object is destroyed, which is how the test later sees
    // that the first pancake is gone.
    const engine::Ref<Pancake> first = game.Pancake();
    game.StartServingPhase();  // the "serve" animation starts serving
    // The clip takes 0.25 s and three copies 0.6 s, so serving is over by 0.85 s.
    world.StepSeconds(1);
    game.ServeWithTopping();
    ASSERT_EQ(serveContainer->childCount(), 3);
    EXPECT_TRUE(plate->gameObject().activeSelf());

    game.LoadLevel();
    EXPECT_EQ(game.GetBadRating(), 3);
    EXPECT_FALSE(plate->gameObject().activeSelf());
    // The rating and the plate are reset within LoadLevel, but replaced objects leave their
    // containers only with the next step.
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(container->childCount(), 1);
    EXPECT_EQ(buyerContainer->childCount(), 1);
    EXPECT_EQ(serveContainer->childCount(), 0);
    const std::string buyer = TheBuyer()->gameObject().name();
    EXPECT_TRUE(buyer == "buyer A" || buyer == "buyer B") << buyer;
}

TEST_F(GameControllerTest, TheBuyerIsDrawnByTheEnginesGlobalGenerator) {
    GameController& game = Build();
    std::set<std::string> seen;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Draws from a copy of the generator's state, so predicting the buyer does not advance the
        // global one. The prediction holds as long as LoadLevel draws nothing from it before the
        // buyer. The upper bound 2 is exclusive, giving index 0 or 1.
        engine::RandomGenerator draws = engine::Random::state();
        const std::string expected = buyerTemplates.at(draws.Range(0, 2))->name();
        game.LoadLevel();
        ASSERT_NE(TheBuyer(), nullptr);
        EXPECT_EQ(TheBuyer()->gameObject().name(), expected);
        seen.insert(expected);
        world.Step();
    }
    // Both buyers must turn up among the eight seeds; otherwise a fixed choice could pass
    // unnoticed.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GameControllerTest, CopiesAreServedEveryFifthOfASecondThenToppingsBegin) {
    struct Case {
        int count;
        std::vector<int> copyFrames;  // after ServePancakes, at 60 frames a second
    };
    // A fifth of a second is 12 frames. With no copies to serve, the toppings begin inside the
    // ServePancakes call, which counts as frame 0.
    const Case cases[] = {{3, {12, 24, 36}}, {1, {12}}, {0, {}}};
    GameController& game = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        config->servePancakesCount = c.count;
        game.LoadLevel();
        // LoadLevel hides the plate, and calling ServePancakes directly skips the phase start that
        // would show it again.
        plate->gameObject().SetActive(true);
        toppings->gameObject().SetActive(false);
        // Clears the copies of the previous round, so the count below starts from an empty
        // container.
        world.Step();
        int raisedAt = -1;
        int frame = 0;
        // The handler reads `frame` by reference, so it records the loop's value at the moment of
        // the event.
        auto subscription = game.onStarAddToping.Subscribe([&] { raisedAt = frame; });
        // Seeded after loading, because the buyer's draw would otherwise shift the sequence. From
        // here the copies' turns are the next values, and `turns` predicts them from a copy.
        engine::Random::InitState(77);
        engine::RandomGenerator turns = engine::Random::state();

        game.ServePancakes();
        std::vector<int> copyFrames;
        // Frame 0 looks at the state straight after the call, without a step, and 40 frames reach
        // past the last copy at 36.
        for (; frame <= 40; ++frame) {
            if (frame > 0)
                world.Step();
            while (static_cast<size_t>(serveContainer->childCount()) > copyFrames.size()) {
                copyFrames.push_back(frame);
                engine::Transform& copy =
                    serveContainer->GetChild(serveContainer->childCount() - 1);
                const float turn = static_cast<float>(turns.Range(-45, 45));
                // Compares directions by their dot product. The tolerance of 1e-4 allows about 0.8
                // degrees, so a turn that is off by one whole degree fails.
                EXPECT_NEAR(Vector3::Dot(copy.forward(), engine::Quaternion::Euler(0, turn, 0) *
                                                             Vector3::forward()),
                            1.0f, 1e-4);
            }
        }
        EXPECT_EQ(copyFrames, c.copyFrames);
        EXPECT_EQ(raisedAt, c.copyFrames.empty() ? 0 : c.copyFrames.back());
        EXPECT_TRUE(toppings->gameObject().activeSelf());
    }
}

TEST_F(GameControllerTest, ServedCopiesPileUpOnThePlateAndFreeze) {
    config->servePancakesCount = 6;
    GameController& game = Build();
    game.LoadLevel();
    game.StartServingPhase();
    // The sixth copy comes after 0.25 + 6 x 0.2 = 1.45 s and freezes a second later, at about 2.45
    // s.
    world.StepSeconds(3);
    ASSERT_EQ(serveContainer->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        engine::Transform& copy = serveContainer->GetChild(i);
        // Frozen a second after it came, on the plate rather than fallen through.
        EXPECT_TRUE(copy.GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_GT(copy.position().y, -0.5f);
    }
}

TEST_F(GameControllerTest, LevelsBeyondTheTemplatesGetASeededPictureOfTheirOwn) {
    pancakeTemplates.clear();
    // The types repeat after 16, so template 17 has the type of template 1. The index stays unique
    // here, and it is what a level is matched against.
    for (int i = 1; i <= 20; ++i)
        pancakeTemplates.push_back(
            kitchen_test::PancakeTemplate(i, static_cast<Pancake::Type>((i - 1) % 16 + 1), 1000));
    // A second template for level 5 comes too late to be used.
    pancakeTemplates.push_back(kitchen_test::PancakeTemplate(5, Pancake::Type::Pineapple, 1000));
    GameController& game = Build();

    struct Case {
        int level;
        int templateIndex;
    };
    // The seed depends on the level alone, so a level gets the same picture however often it is
    // loaded. The range covers the 21 templates, including the second one for level 5.
    auto seeded = [](int level) { return engine::RandomGenerator(level * 1000).Range(0, 21); };
    // Level 21 comes twice with another level between, which shows that the choice does not depend
    // on what was loaded before. Level 20 is the last with a template of its own, at position 19.
    const Case cases[] = {{5, 4},           {21, seeded(21)},     {40, seeded(40)},
                          {21, seeded(21)}, {1000, seeded(1000)}, {20, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        user.SetCurrentLevel(c.level);
        game.LoadLevel();
        const Pancake& original = *pancakeTemplates[c.templateIndex]->GetComponent<Pancake>();
        EXPECT_EQ(game.Pancake()->index, original.index);
        EXPECT_EQ(game.Pancake()->type, original.type);
        EXPECT_EQ(game.Pancake()->gameObject().name(), original.gameObject().name());
    }
    // The level is passed in, so the result is 7 although the current level is 20.
    EXPECT_EQ(game.CreatePancake(7)->index, 7);
}

TEST_F(GameControllerTest, DecorationsShowWhenUnlockedWithTheEffectOnlyWhenTheyAppear) {
    GameController& game = Build();
    for (const auto& decor : decorObjects)
        EXPECT_FALSE(decor->activeSelf());

    user.UnlockNextDecoration();  // decoration 1; raises the change twice
    EXPECT_TRUE(decorObjects[0]->activeSelf());
    EXPECT_TRUE(newDecor->isEmitting());
    EXPECT_EQ(newDecor->transform().position(), (Vector3{10, 0, 5}));

    // Stops the effect and moves it to the origin, so that a replay or a move caused by the next
    // changes would show.
    newDecor->Stop();
    newDecor->transform().SetPosition(Vector3::zero());
    user.SetUnlockedDecorations(user.UnlockedDecorations());  // the same again: no effect
    user.SetCoins(5);
    EXPECT_FALSE(newDecor->isEmitting());
    EXPECT_EQ(newDecor->transform().position(), Vector3::zero());

    user.UnlockNextDecoration();  // decoration 2: the first entry of that type
    EXPECT_TRUE(decorObjects[1]->activeSelf());
    EXPECT_FALSE(decorObjects[2]->activeSelf());
    EXPECT_EQ(newDecor->transform().position(), (Vector3{20, 0, 5}));

    newDecor->Stop();
    // There is nothing to place the effect at, so it must stay off; the unlock still counts, and
    // the next one reaches decoration 4.
    user.UnlockNextDecoration();  // decoration 3 has no object
    EXPECT_FALSE(newDecor->isEmitting());
    user.UnlockNextDecoration();  // decoration 4
    EXPECT_TRUE(decorObjects[3]->activeSelf());
    EXPECT_EQ(newDecor->transform().position(), (Vector3{40, 0, 5}));

    // The next kitchen shows them from the start, without the effect.
    newDecor->Stop();
    // `game` refers to the destroyed controller once the world has stepped and must not be used
    // after this.
    engine::Destroy(game.gameObject());
    world.Step();
    // The decorations belong to the scene, not to the old controller, and stay visible when it
    // goes. Hiding them by hand proves that the new controller switches them on.
    for (const auto& decor : decorObjects)
        decor->SetActive(false);
    Build();
    EXPECT_TRUE(decorObjects[0]->activeSelf());
    EXPECT_TRUE(decorObjects[1]->activeSelf());
    EXPECT_FALSE(decorObjects[2]->activeSelf());
    EXPECT_TRUE(decorObjects[3]->activeSelf());
    EXPECT_FALSE(newDecor->isEmitting());
}

TEST_F(GameControllerTest, WithoutPancakeOrBuyerTheFlowCarriesOn) {
    // Cleared before Build, so the controller is created with empty lists.
    pancakeTemplates.clear();
    buyerTemplates.clear();
    GameController& game = Build();
    game.LoadLevel();
    EXPECT_EQ(game.Pancake(), nullptr);
    EXPECT_EQ(buyerContainer->childCount(), 0);

    game.StartBakePhase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fill percent NaN"));
    EXPECT_EQ(game.PourPhaseQuality(), PhaseQuality::Bad);
    // Started by hand, because without running steam the check that BakeFinished stops it would
    // prove nothing.
    steam->Play();
    game.BakeFinished(BakeState::Excelent);
    EXPECT_EQ(game.BakePhaseQuality(), PhaseQuality::Ok);
    EXPECT_FALSE(steam->isEmitting());
    // With no pancake the flip is not triggered, so the event that leads to serving will not come
    // and the test calls ServePancakes itself.
    EXPECT_FALSE(panAnimator->IsTriggerSet("flip"));

    game.ServePancakes();
    world.StepSeconds(1);
    EXPECT_EQ(serveContainer->childCount(), 0);
    EXPECT_TRUE(toppings->gameObject().activeSelf());
    game.GiveOrder();
    // The trigger can be read directly because no step has run since the call to use it up.
    EXPECT_TRUE(phases->IsTriggerSet("give_order"));
    EXPECT_FALSE(toppings->gameObject().activeSelf());
}

TEST_F(GameControllerTest, ReportsTheLevelLoadAndOnlyTheFirstToppingOfALevel) {
    // The statistics are global, so they are reset before the recorder is put in place and again
    // at the end, to keep other tests from seeing it.
    Statistics::Statistic::ResetForTests();
    auto metrics = std::make_shared<testing_support::RecordingMetricsSdk>();
    sdk::MetricsSdk::Scope metricsScope(metrics);
    Statistics::Statistic::Initialize({Statistics::Statistic::Type::Metrics});
    GameController& game = Build();
    user.SetCurrentLevel(3);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& call : metrics->calls)
            out.push_back(call.name);
        return out;
    };
    game.LoadLevel();
    EXPECT_EQ(names(), (std::vector<std::string>{"progress"}));
    // The level number appears both in the key and as the value. std::get throws if the value is
    // stored as another type, so the type is checked too.
    EXPECT_EQ(std::get<int32_t>(metrics->calls[0].parameters->at("progress_load_level_3")), 3);
    game.ServeWithTopping();
    game.ServeWithTopping();
    // The second topping adds no call.
    EXPECT_EQ(names(), (std::vector<std::string>{"progress", "main"}));
    EXPECT_TRUE(metrics->calls[1].parameters->count("topping_start"));
    game.LoadLevel();
    game.ServeWithTopping();
    // Two loads and two first toppings make four: loading a level lets its first topping be
    // reported again.
    EXPECT_EQ(metrics->calls.size(), 4u);
    Statistics::Statistic::ResetForTests();
}

TEST_F(GameControllerTest, AFlipEndWithoutControllerDoesNothing) {
    // This handler has no controller set, and the call has to return without touching one.
    world.CreateObject("stray flip").AddComponent<FinishFlipAnimationHandler>().FlipFinish();
    GameController& game = Build();
    game.LoadLevel();
    // Called directly instead of through the flip clip. The serve trigger and the plate change
    // within the call, so no step is needed before checking them.
    flipHandler->FlipFinish();
    EXPECT_TRUE(phases->IsTriggerSet("serve"));
    EXPECT_TRUE(plate->gameObject().activeSelf());
}

}  // namespace
