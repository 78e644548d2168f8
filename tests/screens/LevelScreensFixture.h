/*
 * Builds the scene that the level screen tests share and gives them helpers to open windows, play
 * input, paint the pancake and read the events sent. The constructor makes the level objects and
 * one template per window; the windows manager is created from those templates on first use. Input
 * is turned into a script and stepped through the world frame by frame, so taps travel through the
 * event system to the buttons. The window areas are given in screen pixels, which works because
 * each window root is stretched over its parent from the bottom-left corner. Static state is reset
 * before and after each test.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/AdsManagerFixture.h"
#include "ads/RewardedVideoButton.h"
#include "app/Window.h"
#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/tools/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "game/Jar.h"
#include "game/Pancake.h"
#include "profile/UserData.h"
#include "screens/ColorPicker.h"
#include "screens/GameWindow.h"
#include "screens/OrderWindow.h"
#include "screens/PhaseStatus.h"
#include "screens/ResultWindow.h"
#include "screens/ServeWindow.h"
#include "screens/StoreConfig.h"
#include "sdk/RecordingMetricsSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "statistics/StatHandler.h"
#include "statistics/Statistic.h"
#include "tests/game/KitchenFixture.h"

namespace screens_test {

using BaseModule::Tools::WindowType;
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

// Screen points, in pixels from the bottom-left of the 1080 x 1920 screen.
constexpr engine::Vector2 kKitchen{540, 600};  // no UI there
constexpr engine::Rect kStoreButton{40, 1700, 200, 150};
// The next and done buttons share one area, which is possible because they belong to different
// windows.
constexpr engine::Rect kNextButton{840, 1700, 200, 150};
constexpr engine::Rect kDoneButton{840, 1700, 200, 150};
constexpr engine::Rect kX3Button{200, 800, 300, 150};
constexpr engine::Rect kContinueButton{600, 800, 300, 150};
constexpr float kPickerY = 150;  // pickers are laid out along this row, 250 apart
constexpr engine::Color32 kBlue{0, 0, 255, 255};

// The middle of an area, used as the tap point: kNextButton gives (840 + 100, 1700 + 75) = (940,
// 1775).
inline engine::Vector2 Centre(engine::Rect area) {
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// Stands in for the screens of other parts of the level: it only notes that it was shown, and
// can send an event when shown, as the bake screen does.
class ProbeWindow : public Window {
public:
    // Left empty, the window sends nothing when shown.
    std::string eventOnShow;
    int shown = 0;

    void Show(const std::any&) override {
        ++shown;
        if (!eventOnShow.empty())
            StatHandler::MainEvent(eventOnShow);
    }
};

// The screens of a level in a small kitchen built in code: a canvas with an event system and
// the windows manager, a level controller whose pancakes are picture 1 (red and green parts)
// and picture 2 (red, green and blue), a jar that shows its batter colour in its material, a
// sprite registry with the pictures, a statistics hub with a recording metrics SDK, and the
// rotation and ad network doubles of the ads tests. Templates can be changed until a window
// is opened; input is played as scripts.
class LevelScreensTest : public ads_testing::AdsManagerTest {
protected:
    LevelScreensTest() {
        // The screen and the statistics hub are static and outlive a test, so they are reset
        // before anything here is built on them.
        engine::Screen::Reset();
        Statistics::Statistic::ResetForTests();
        // The config objects come from member initialisers and so exist by now. They are shared
        // with the controller and the windows, so a test can change the amounts through the same
        // pointers.
        config->rewardCoins = 30;
        config->decreaseCoins = 10;
        storeConfig->unlockJarCost = 300;
        storeConfig->unlockPlateCost = 200;

        world.CreateObject("Statistic")
            .AddComponentWith<Statistics::Statistic>(
                [](Statistics::Statistic& s) { s.metricsEnabled = true; });
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        world.CreateObject("Resources")
            .AddComponentWith<BaseModule::Tools::ResourceManager>(
                [](BaseModule::Tools::ResourceManager& r) {
                    // The number at the end of each name is the index of the pancake template it
                    // pictures.
                    for (const char* name : {"Pancakes-pancake_1", "Pancakes-pancake_2"})
                        r.spites.push_back(NamedSprite(name));
                });

        // Position 0 holds picture 1 and position 1 holds picture 2. Tests replace or alter
        // templates by position, so this order matters.
        pancakeTemplates.push_back(PancakeTemplate(1, {kitchen_test::kRed, kitchen_test::kGreen}));
        pancakeTemplates.push_back(
            PancakeTemplate(2, {kitchen_test::kRed, kitchen_test::kGreen, kBlue}));
        engine::GameObject& jarObject = world.CreateObject("Jar");
        jarObject.SetActive(false);  // brought in by the pour animation, which is not here
        jar = jarObject.AddComponentWith<Jar>(
            [&](Jar& j) { j.fillMaterial = std::make_shared<engine::Material>(); });
        engine::GameObject& kitchen = world.CreateObject("Kitchen");
        phases = kitchen.AddComponent<engine::Animator>();
        phases->controller = PhaseMachine();
        game = kitchen.AddComponentWith<GameController>([this](GameController& c) {
            c.config = config;
            // The controller refers to the components inside pancakeTemplates. Edits to a template
            // reach the next loaded level, but a template that is replaced must also be replaced
            // in this list.
            for (const auto& t : pancakeTemplates)
                c.pancakes.emplace_back(*t->GetComponent<Pancake>());
            c.jar = jar;
            c.animator = phases;
        });

        order = &MakeOrderTemplate();
        pour = &MakeGameTemplate();
        serve = &MakeServeTemplate();
        result = &MakeResultTemplate();
        // The probe takes the place of the bake screen and sends its start event, so tests can
        // check where that event falls among the others.
        bake = &Probe(WindowType::Bake, false, "Bake", StatHandler::MainBakeStart);
        store = &Probe(WindowType::Store, true, "Store");
        progress = &Probe(WindowType::Progress, false, "Progress");
    }

    ~LevelScreensTest() override {
        // The script player is registered with the world by reference, so it is taken out here,
        // before the members are destroyed.
        StopScript();
        Statistics::Statistic::ResetForTests();
        engine::Screen::Reset();
    }

    // --- The scene ---

    WindowsManager& Manager() {
        // Created on the first call, not in the constructor, so that tests can still alter the
        // templates. The list is copied from windowTemplates at that moment; a template pushed
        // later would not be known to the manager.
        if (!manager) {
            engine::GameObject& object = canvas->CreateChild("Windows");
            // The manager's object fills the canvas, so window coordinates below it equal screen
            // points.
            Stretch(object);
            manager = object.AddComponentWith<WindowsManager>([this](WindowsManager& m) {
                for (auto& t : windowTemplates)
                    m.windows.emplace_back(*t->GetComponent<Window>());
            });
        }
        return *manager;
    }

    // Opens a window through the manager and returns it as T, or null when the opened window is of
    // another type.
    template <class T = Window>
    T* Open(WindowType id) {
        engine::Ref<Window> window = Manager().OpenWindow(static_cast<int>(id));
        return dynamic_cast<T*>(window.Get());
    }

    // Looks up a window that is already open, without opening it. A window of a type other than T
    // gives null.
    template <class T = Window>
    T* Opened(WindowType id) {
        return dynamic_cast<T*>(Manager().GetOpennedWindow(static_cast<int>(id)).Get());
    }

    // The ids on the window stack, bottom first.
    std::vector<int> Stack() {
        std::vector<int> ids;
        // Empty references on the stack are skipped, so the result may be shorter than the stack
        // itself.
        for (const auto& w : Manager().OpenWindows().Items())
            if (w)
                ids.push_back(w->id);
        return ids;
    }

    static int Id(WindowType id) { return static_cast<int>(id); }

    // A pancake template with one 2 x 2 part per colour, side by side, each with that budget.
    static std::unique_ptr<engine::GameObject> PancakeTemplate(
        int index, const std::vector<engine::Color32>& colors, int budget = 250) {
        auto prefab = engine::CreateTemplate("pancake " + std::to_string(index));
        auto& pancake = prefab->AddComponent<Pancake>();
        // The index also picks the type, so both always agree for a template made here.
        pancake.index = index;
        pancake.type = static_cast<Pancake::Type>(index);
        // Part i is centred at x = 2i. The parts are 2 wide, so they touch without overlapping:
        // centres 0, 2 and 4 for three colours.
        for (size_t i = 0; i < colors.size(); ++i) {
            engine::GameObject& part = prefab->CreateChild("part " + std::to_string(i));
            part.transform().SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
            part.AddComponent<engine::MeshFilter>().SetSharedMesh(kitchen_test::Quad());
            // Each part gets a material of its own, so that a change to one part's material does
            // not show on the others.
            part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
                std::make_shared<engine::Material>());
            part.AddComponent<engine::MeshCollider>().SetSharedMesh(kitchen_test::Quad());
            auto& paint = part.AddComponent<Assets::Scripts::PancakePart>();
            paint.correctColor = colors[i];
            // One drop from PaintEveryPart covers 250 pixels, so with the default budget a single
            // drop fills the part completely.
            paint.maxCorrectPixels = budget;
        }
        return prefab;
    }

    // One drop at the centre of each part of the level's pancake: 250 pixels each.
    void PaintEveryPart() {
        // The point is the middle of the part's texture coordinates. The drops are red on each
        // part, whatever its correct colour.
        for (const auto& part : game->Pancake()->Parts())
            part->AddDrop({0.5f, 0.5f}, engine::Color::red());
        // The frames let the open screens see the new fill before a test looks at them.
        world.StepFrames(3);
    }

    // Loads a level and rates its phases as given (true is Ok), the way the level would.
    void PlayPhases(bool pourOk, bool bakeOk, bool toppingOk) {
        // The phases run in level order: pour, bake, topping. A bad pour is one where nothing is
        // painted, a bad bake is reported as Good instead of Excelent, and a bad topping is one
        // where ServeWithTopping is not called.
        game->LoadLevel();
        if (pourOk)
            PaintEveryPart();
        game->StartBakePhase();
        game->BakeFinished(bakeOk ? GameController::BakeState::Excelent
                                  : GameController::BakeState::Good);
        if (toppingOk)
            game->ServeWithTopping();
    }

    // The level's phase animations as states without clips, entered by their triggers, so the
    // current state tells which phase the screens started last.
    static std::shared_ptr<engine::AnimatorController> PhaseMachine() {
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->states.push_back({"idle", nullptr});
        // State and trigger share one name, so a test can compare the current state directly with
        // the trigger it expects. No transition leads to idle, so finding the machine there means
        // that no phase was triggered.
        for (const char* trigger : {"pour", "serve", "give_order"}) {
            machine->states.push_back({trigger, nullptr});
            machine->transitions.push_back({"", trigger, trigger});
        }
        return machine;
    }

    // The picture is a blank 4 x 4 texture. Tests tell sprites apart by name or by pointer, so its
    // content does not matter.
    static std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
        auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
        sprite->name = name;
        return sprite;
    }

    // --- Input, as scripts ---

    // Plays script lines whose first field is a frame counted from the next frame (0), until
    // every line has been applied.
    void Play(const std::string& lines) {
        // The previous player has to go first, or two scripts would feed input at the same time.
        StopScript();
        std::istringstream in(lines);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            long offset = 0;
            std::string rest;
            // Reading the number stops right before the space that follows it, so the rest keeps
            // its leading space and can be joined to the new frame number as it is.
            fields >> offset;
            std::getline(fields, rest);
            // Relative frames become absolute ones. With the world at frame 10, "1 release 940
            // 1775" turns into "12 release 940 1775".
            text += std::to_string(world.frameCount() + 1 + offset) + rest + "\n";
        }
        const engine::InputScript script = engine::InputScript::Parse(text);
        // A failed assertion leaves only this function; the calling test goes on after it.
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        input = std::make_unique<engine::ScriptedInput>(world,
                                                        engine::InputScriptPlayer(script.events()));
        world.AddSystem(*input);
        // The limit of 600 frames keeps a script that never finishes from hanging the test; the
        // check after the loop then reports it.
        for (int frame = 0; frame < 600 && !input->Finished(); ++frame)
            world.Step();
        ASSERT_TRUE(input->Finished());
    }

    // The press and the release fall on consecutive frames, so the event system sees them as two
    // separate steps. Both lines of the pattern reuse the same two placeholders for the point.
    void Tap(engine::Vector2 p) { Play(Format("0 press {0} {1}\n1 release {0} {1}", p)); }
    void TouchTap(engine::Vector2 p) {
        Play(Format("0 touch down 0 {0} {1}\n1 touch up 0 {0} {1}", p));
    }
    void Tap(engine::Rect area) { Tap(Centre(area)); }

    // Removes the player from the world before destroying it, since the world holds a reference to
    // it. Does nothing when no script was played, so it can be called at any time.
    void StopScript() {
        if (input)
            world.RemoveSystem(*input);
        input.reset();
    }

    // --- Events sent to the metrics back-end ---

    // "group/key" of each event so far.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        // The key is the first one in the parameters. An event without parameters gives the name
        // with a bare slash after it, such as "main/".
        for (const auto& call : metrics->calls) {
            std::string key;
            if (call.parameters && !call.parameters->empty())
                key = call.parameters->begin()->first;
            names.push_back(call.name + "/" + key);
        }
        return names;
    }

    // --- Ads ---

    static constexpr int32_t kX3 = AdsModule::AdPlacements::X3RewardPlacement;

    // The rotation answers one rewarded block for the x3 placement (none when `withVideo` is
    // false) and the manager has fetched it.
    void ReadyAds(bool withVideo = true) {
        // The reply is set up before Ready, so that it is waiting when the manager asks for the
        // placement.
        if (withVideo)
            Reply(kX3, {{24, "rewarded", "x3-video"}});
        Ready({kX3});
        // Events sent while the ads were being fetched are dropped, so a test sees only what its
        // own steps cause.
        metrics->calls.clear();
    }

    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::shared_ptr<StoreConfig> storeConfig = std::make_shared<StoreConfig>();
    std::shared_ptr<engine::Sprite> okSprite = NamedSprite("phase ok");
    std::shared_ptr<engine::Sprite> badSprite = NamedSprite("phase bad");
    // Declared before user, so the preferences scope is already open when the profile instance is
    // first asked for here.
    engine::PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
    std::shared_ptr<testing_support::RecordingMetricsSdk> metrics =
        std::make_shared<testing_support::RecordingMetricsSdk>();
    // Members are initialised in declaration order, so this has to stay below metrics, which it
    // installs as the current SDK.
    sdk::MetricsSdk::Scope metricsScope{metrics};

    std::vector<std::unique_ptr<engine::GameObject>> pancakeTemplates;
    // Owned through pointers, so the window objects stay where they are when the vector grows and
    // the raw pointers below remain valid.
    std::vector<std::unique_ptr<engine::GameObject>> windowTemplates;
    // Templates that are not windows. Manager() expects a Window component on each entry of
    // windowTemplates, so these need a list of their own.
    std::vector<std::unique_ptr<engine::GameObject>> otherTemplates;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<GameController> game;
    engine::Ref<Jar> jar;
    engine::Ref<engine::Animator> phases;
    // Empty until the first call of Manager(); use that function rather than this field.
    engine::Ref<WindowsManager> manager;
    // Set by Play and kept after the script has ended, until the next Play or the end of the test.
    std::unique_ptr<engine::ScriptedInput> input;

    // The templates; pointers into windowTemplates.
    OrderWindow* order = nullptr;
    GameWindow* pour = nullptr;
    ServeWindow* serve = nullptr;
    ResultWindow* result = nullptr;
    ProbeWindow* bake = nullptr;
    ProbeWindow* store = nullptr;
    ProbeWindow* progress = nullptr;

    // --- Building templates ---

    static std::string Format(const char* pattern, engine::Vector2 p) {
        return engine::Format(pattern, p.x, p.y);
    }

    // Makes an object cover its parent exactly: the anchors span the parent and the size adds
    // nothing to it. Adds the rect transform if there is none.
    static void Stretch(engine::GameObject& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect)
            rect = &object.AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }

    // A child laid out at `area` of its stretched parent.
    static engine::GameObject& Element(engine::GameObject& parent, const std::string& name,
                                       engine::Rect area) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the size delta is the real
        // size and the anchored position is the offset from the parent's corner. An element inside
        // another is therefore measured from that one, not from the screen.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(area.size());
        rect.SetAnchoredPosition(area.position());
        return object;
    }

    static engine::Ref<engine::Button> MakeButton(engine::GameObject& parent,
                                                  const std::string& name, engine::Rect area,
                                                  bool active = true) {
        engine::GameObject& object = Element(parent, name, area);
        // The image is what a press hits; a button has no area of its own to receive it.
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        // The label covers the whole button, so it must not take the press meant for the image
        // below.
        Element(object, "label", {0, 0, area.width, area.height})
            .AddComponent<engine::Text>()
            .raycastTarget = false;
        object.SetActive(active);
        return button;
    }

    // A label above everything the tests tap.
    static engine::Ref<engine::Text> MakeText(engine::GameObject& parent, const std::string& name,
                                              float x) {
        auto& text = Element(parent, name, {x, 1850, 150, 60}).AddComponent<engine::Text>();
        // Texts and images made by these helpers ignore the pointer, so they cannot swallow a tap
        // meant for a button or the kitchen.
        text.raycastTarget = false;
        return text;
    }

    static engine::Ref<engine::Image> MakeImage(engine::GameObject& parent, const std::string& name,
                                                engine::Rect area) {
        auto& image = Element(parent, name, area).AddComponent<engine::Image>();
        image.raycastTarget = false;
        return image;
    }

    // Adds a window template to the list the manager is built from. With stay set, the window
    // remains in the stack when another opens over it, as the pour screen does under the bake
    // screen. The returned reference lives as long as the fixture.
    template <class T>
    T& Screen(WindowType id, const std::string& name, bool popup, bool stay) {
        windowTemplates.push_back(engine::CreateTemplate(name));
        engine::GameObject& root = *windowTemplates.back();
        Stretch(root);
        auto& window = root.AddComponent<T>();
        window.id = Id(id);
        window.isPopup = popup;
        window.stayInStack = stay;
        return window;
    }

    ProbeWindow& Probe(WindowType id, bool popup, const std::string& name,
                       std::string_view eventOnShow = {}) {
        auto& window = Screen<ProbeWindow>(id, name, popup, true);
        window.eventOnShow = std::string(eventOnShow);
        return window;
    }

    OrderWindow& MakeOrderTemplate() {
        auto& w = Screen<OrderWindow>(WindowType::Order, "Order", false, true);
        engine::GameObject& root = w.gameObject();
        w.storeConfig = storeConfig;
        w.orderIcon = MakeImage(root, "order icon", {340, 1300, 400, 400});
        w.hint = Element(root, "hint", {340, 200, 400, 100});
        w.orderNumber = MakeText(root, "order number", 300);
        // At the origin, so the store button inside it keeps its place on the screen.
        engine::GameObject& top = Element(root, "top band", {0, 0, 1080, 1920});
        w.topBand = top;
        w.storeButton = MakeButton(top, "store", kStoreButton);
        // A child of the store button, so its area counts from the button's corner and it is
        // hidden together with the button.
        w.storeAttention = Element(w.storeButton->gameObject(), "attention", {0, 0, 40, 40});
        return w;
    }

    GameWindow& MakeGameTemplate() {
        auto& w = Screen<GameWindow>(WindowType::Game, "Game", false, true);
        engine::GameObject& root = w.gameObject();
        w.colorsContainer = Element(root, "colors", {0, 0, 1080, 300}).transform();
        // Starts hidden; the window itself has to show it once enough is filled.
        w.nextButton = MakeButton(root, "next", kNextButton, false);
        w.patterImage = MakeImage(root, "pattern", {340, 1300, 400, 400});
        w.level = MakeText(root, "level", 300);
        w.hint = Element(root, "hint", {340, 400, 400, 100});

        otherTemplates.push_back(engine::CreateTemplate("color picker"));
        engine::GameObject& picker = *otherTemplates.back();
        auto& rect = picker.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        // The 200 x 200 size fixes where a picker's centre lies, and tests that tap pickers rely
        // on it.
        rect.SetSizeDelta({200, 200});
        // The only image of the picker that takes the pointer; the ones made by MakeImage below
        // let the press through to it.
        auto& base = picker.AddComponent<engine::Image>();
        w.colorPickerTemplate = picker.AddComponentWith<ColorPicker>([&](ColorPicker& p) {
            p.colorBase = base;
            p.selectedBackground = MakeImage(picker, "selected", {0, 0, 200, 200});
            p.deselectedBackground = MakeImage(picker, "deselected", {0, 0, 200, 200});
            p.tick = MakeImage(picker, "tick", {50, 50, 100, 100});
            // Black differs from the usual white tick, so a test can see which of the two was
            // chosen for a batter.
            p.tickOnLight = engine::Color::black();
            p.face =
                *Element(picker, "face", {0, 0, 200, 200}).GetComponent<engine::RectTransform>();
            // Tests compare the face's height with this number: 10 when selected, 0 otherwise.
            p.selectedLift = 10;
        });
        return w;
    }

    ServeWindow& MakeServeTemplate() {
        auto& w = Screen<ServeWindow>(WindowType::Serve, "Serve", false, false);
        engine::GameObject& root = w.gameObject();
        w.orderNumber = MakeText(root, "order number", 300);
        w.hint = Element(root, "topping hint", {340, 200, 400, 100});
        w.orderIcon = MakeImage(root, "order icon", {340, 1300, 400, 400});
        // Starts hidden, so a tap on its area does nothing until the window shows it.
        w.doneButton = MakeButton(root, "done", kDoneButton, false);
        return w;
    }

    ResultWindow& MakeResultTemplate() {
        auto& w = Screen<ResultWindow>(WindowType::Result, "Result", false, false);
        engine::GameObject& root = w.gameObject();
        w.gameConfig = config;
        auto& clips = root.AddComponent<engine::Animation>();
        // The show clip goes in first and the hide clip last; the event added after the loop
        // relies on this order.
        for (const char* name : {ResultWindow::ShowClip, ResultWindow::HideClip}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = 0.5f;
            clips.clips.push_back(clip);
        }
        // The back of the list is the hide clip. Its event sits at 0.5, the very end of the clip,
        // so the window is told it is hidden only when the animation has played out.
        clips.clips.back()->events.push_back({0.5f, "OnWindowHided"});
        w.animation = clips;
        w.orderNumber = MakeText(root, "order number", 100);
        w.coinsText = MakeText(root, "coins", 300);
        engine::Ref<engine::Button> x3 = MakeButton(root, "x3", kX3Button);
        // The video button joins the plain button on the same object and uses the placement that
        // ReadyAds answers, so whether a video is available depends on that call.
        w.x3Button = x3->gameObject().AddComponentWith<AdsModule::RewardedVideoButton>(
            [](AdsModule::RewardedVideoButton& b) { b.SetRewardBlocId(kX3); });
        w.continueButton = MakeButton(root, "continue", kContinueButton, false);
        w.goodText = Element(root, "good", {100, 1500, 300, 100});
        w.badText = Element(root, "bad", {600, 1500, 300, 100});
        const char* phases[] = {"pour", "bake", "topping"};
        // Matched by position with the names above, so both arrays must keep the same order.
        engine::Ref<PhaseStatus>* fields[] = {&w.pourPhase, &w.bakePhase, &w.toppingPhase};
        for (int i = 0; i < 3; ++i) {
            // The three icons stand in a row with their left edges at x = 100, 400 and 700.
            engine::GameObject& object =
                Element(root, phases[i], {100.0f + 300 * i, 1100, 200, 200});
            auto& status = object.AddComponent<PhaseStatus>();
            status.icon = object.AddComponent<engine::Image>();
            status.icon->raycastTarget = false;
            // Each status shares these two sprites, so a test can tell a phase's rating by
            // comparing its icon with okSprite or badSprite.
            status.sprites = {{GameController::PhaseQuality::Ok, okSprite},
                              {GameController::PhaseQuality::Bad, badSprite}};
            *fields[i] = status;
        }
        return w;
    }
};

}  // namespace screens_test
