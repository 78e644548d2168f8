/*
 * Plays the game by looking at the top window and queuing finger gestures for it. PollInput finds
 * the window manager, lets Observe note a change of screen or level, and calls Act when the finger
 * has nothing queued and no video is in the way. Act picks the handler for the window's type.
 * Along the way Observe and the handlers fill the level's report, which EnterOrder closes when the
 * order screen comes up with another level. If neither screen nor level changes for longer than
 * kStuckSeconds, the bot gives up with a message.
 */
#include "pancake/autoplay/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "ads/RewardedVideoButton.h"
#include "app/WindowType.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/BakeWindow.h"
#include "game/BakingProgress.h"
#include "game/Topping.h"
#include "game/ToppingsController.h"
#include "pancake/autoplay/HeapUse.h"
#include "pancake/autoplay/SceneProbe.h"
#include "profile/UserData.h"
#include "screens/GameWindow.h"
#include "screens/LicenseWindow.h"
#include "screens/OrderWindow.h"
#include "screens/ProgressWindow.h"
#include "screens/ResultWindow.h"
#include "screens/ServeWindow.h"
#include "screens/StoreTab.h"
#include "screens/StoreWindow.h"
#include "screens/UnlockDecorationWindow.h"
#include "screens/UnlockPanWindow.h"
#include "screens/UnlockableContainer.h"

using BaseModule::Tools::WindowType;
using BaseModule::Windows::Window;
using engine::Vector2;
using engine::Vector3;

namespace {

// A player's pauses: a glance at a new screen, and the progress bars filling.
constexpr double kGlance = 0.5;
constexpr double kBarsFill = 2.5;
// How long a dispenser may take to come to its working pose, a video included.
constexpr double kToppingWait = 8.0;
constexpr float kCircle = 40.0f;

std::string ScreenName(int id) {
    const std::string_view name = Name(static_cast<WindowType>(id));
    return name.empty() ? "(no screen)" : std::string(name);
}

template <class E>
std::vector<int> Ids(const std::vector<E>& items) {
    std::vector<int> ids;
    for (E item : items)
        ids.push_back(static_cast<int>(item));
    return ids;
}

// The marker's zone, as the bake screen judges it.
std::string ZoneOf(int heat) {
    // A bound belongs to the colder zone: a heat of exactly BurntProgress is still excellent.
    if (heat > BakeWindow::BurntProgress)
        return "burnt";
    if (heat > BakeWindow::ExcelentProgress)
        return "excellent";
    return heat > BakeWindow::ColdProgress ? "good" : "cold";
}

// The heat the bot keeps the marker at for a zone.
int AimHeat(Strategy::BakeZone zone) {
    // The two middle zones aim halfway between their bounds, so bounds of 40 and 60 would give 50.
    // The ends are special in OnBake: 0 means the finger does not press, 100 that it does not let
    // go.
    switch (zone) {
        case Strategy::BakeZone::Cold:
            return 0;
        case Strategy::BakeZone::Good:
            return (BakeWindow::ColdProgress + BakeWindow::ExcelentProgress) / 2;
        case Strategy::BakeZone::Excellent:
            return (BakeWindow::ExcelentProgress + BakeWindow::BurntProgress) / 2;
        case Strategy::BakeZone::Burnt:
            return 100;
    }
    return 0;
}

}  // namespace

Bot::Bot(engine::World& world, const sdk::SimulatedAdNetwork& ads, Strategy strategy, int levels)
    : world_(world), ads_(ads), strategy_(std::move(strategy)), levels_(levels) {}

Bot::Owned Bot::OwnedNow() {
    const UserData& user = UserData::Instance();
    return {Ids(user.UnlockedPans()), Ids(user.UnlockedDecorations()), Ids(user.UnlockedJars()),
            Ids(user.UnlockedPlates())};
}

// Searches the scene only until a controller is found and kept. It returns null before that, so
// callers must check.
GameController* Bot::Game() {
    if (!game_)
        if (auto* found = engine::FindObjectOfType<GameController>())
            game_ = engine::Ref<GameController>(*found);
    return game_.Get();
}

void Bot::PollInput() {
    if (Done() || stuck_)
        return;
    if (!manager_)
        if (auto* found = engine::FindObjectOfType<BaseModule::Windows::WindowsManager>())
            manager_ = engine::Ref<BaseModule::Windows::WindowsManager>(*found);
    Window* top = manager_ ? manager_->OpenWindows().Peek().Get() : nullptr;
    Observe(top);
    // Observe may just have added the last report, so this is asked again before another gesture
    // is made.
    if (Done())
        return;
    if (world_.time() - progressAt_ > kStuckSeconds) {
        stuck_ = engine::Format(
            "the bot is stuck on the {0} screen at level {1}: it could not leave it in {2} s "
            "of game time",
            ScreenName(top ? top->id : -1), UserData::Instance().CurrentLevel(), kStuckSeconds);
        // Later calls return at the top without feeding the finger, so the queue is emptied and
        // fed one last time here.
        finger_.Clear();
        finger_.FeedNext();
        return;
    }
    // A video covers the screen while it plays, and its reward takes a moment to land.
    if (ads_.AdOnScreen())
        adSeenAt_ = world_.time();
    // A negative adSeenAt_ means no video was seen yet. One last seen at 10.0 s holds the bot back
    // until 10.5 s.
    const bool adInTheWay = adSeenAt_ >= 0 && world_.time() - adSeenAt_ < kGlance;
    // A handler is called only when the gestures queued earlier are used up, so each one can
    // decide from the screen as it is now.
    if (finger_.Empty() && top && !adInTheWay)
        Act(*top);
    finger_.FeedNext();
}

void Bot::Observe(Window* top) {
    const int level = UserData::Instance().CurrentLevel();
    // A new screen or a new level restarts the stuck clock, but only a new screen goes on to the
    // resets below.
    if (top != top_.Get() || level != progressLevel_) {
        progressAt_ = world_.time();
        progressLevel_ = level;
    }
    if (top == top_.Get())
        return;
    // Leaving a screen: what it showed last is the level's.
    if (level_ && topId_ == static_cast<int>(WindowType::Bake))
        level_->bake = ZoneOf(bakeHeat_);
    if (level_ && topId_ == static_cast<int>(WindowType::Serve))
        level_->toppings = toppingsUsed_;

    top_ = top ? engine::Ref<Window>(*top) : engine::Ref<Window>();
    // The id is kept beside the reference so that the checks above can tell which screen was left
    // even when its window is gone.
    topId_ = top ? top->id : -1;
    screenSince_ = world_.time();
    videoTried_ = false;
    storeTab_ = 0;
    storePages_.clear();
    pourer_.reset();
    bakeHeat_ = 0;
    topping_ = 0;
    toppingStage_ = 0;
    toppingsUsed_ = 0;
    // Gestures still queued were meant for the old screen and would land on the new one.
    finger_.Clear();
    if (topId_ == static_cast<int>(WindowType::Order))
        EnterOrder();
}

// Records the ids in after that before lacks: {1, 2} and then {1, 2, 5} give one unlock, 5. level_
// must hold a report when this is called.
void Bot::AddNew(LevelReport::Unlock::Kind kind, const std::vector<int>& before,
                 const std::vector<int>& after, bool bought) {
    for (int id : after)
        if (std::find(before.begin(), before.end(), id) == before.end())
            level_->unlocks.push_back({kind, id, bought});
}

void Bot::EnterOrder() {
    const UserData& user = UserData::Instance();
    if (level_ && level_->level == user.CurrentLevel())
        return;  // back from the store
    if (level_) {
        // Read on the next order screen, so coins gained or spent since the pancake was served
        // still count for the finished level.
        level_->coinsAfter = user.Coins();
        const Owned now = OwnedNow();
        using Kind = LevelReport::Unlock::Kind;
        // Jars and plates come only from the store; pans and decorations from the bars.
        AddNew(Kind::Pan, ownedAtStart_.pans, now.pans, false);
        AddNew(Kind::Decoration, ownedAtStart_.decorations, now.decorations, false);
        AddNew(Kind::Jar, ownedAtStart_.jars, now.jars, true);
        AddNew(Kind::Plate, ownedAtStart_.plates, now.plates, true);
        level_->heapBytes = HeapUse::LiveBytes();
        reports_.push_back(std::move(*level_));
        // Moving the report out leaves the optional set, so it has to be reset before level_ reads
        // as empty.
        level_.reset();
    }
    if (Done())
        return;
    level_.emplace();
    level_->level = user.CurrentLevel();
    level_->coinsBefore = user.Coins();
    // Taken before the bot can go to the store on this level, so what it buys there shows up as
    // new in this level's report.
    ownedAtStart_ = OwnedNow();
    storeVisited_ = false;
}

// The first type that matches gets the call. A window of none of these types gets no gesture, and
// the stuck clock runs on.
void Bot::Act(Window& top) {
    if (auto* w = engine::ComponentCast<LicenseWindow>(top))
        return OnLicense(*w);
    if (auto* w = engine::ComponentCast<OrderWindow>(top))
        return OnOrder(*w);
    if (auto* w = engine::ComponentCast<StoreWindow>(top))
        return OnStore(*w);
    if (auto* w = engine::ComponentCast<GameWindow>(top))
        return OnGame(*w);
    if (auto* w = engine::ComponentCast<BakeWindow>(top))
        return OnBake(*w);
    if (auto* w = engine::ComponentCast<ServeWindow>(top))
        return OnServe(*w);
    if (auto* w = engine::ComponentCast<ResultWindow>(top))
        return OnResult(*w);
    if (auto* w = engine::ComponentCast<ProgressWindow>(top))
        return OnProgress(*w);
    if (auto* w = engine::ComponentCast<UnlockPanWindow>(top))
        return OnUnlock(*w, strategy_.panVideo);
    if (auto* w = engine::ComponentCast<UnlockDecorationWindow>(top))
        return OnUnlock(*w, strategy_.decorationVideo);
}

// Queues a tap only if SceneProbe gives a point for the button. The result lets callers mark a
// step as done only when its tap was really queued.
bool Bot::TapButton(const engine::Component* button) {
    const auto at = SceneProbe::ButtonPoint(button);
    if (at)
        finger_.Tap(*at);
    return at.has_value();
}

void Bot::OnLicense(LicenseWindow& window) {
    const engine::Toggle* toggle = window.licenseToggle.Get();
    // Play is left for a later call, when the toggle itself shows that the tap on it worked.
    if (toggle && !toggle->isOn()) {
        if (const auto at = SceneProbe::TapPoint(toggle))
            finger_.Tap(*at);
        return;
    }
    TapButton(window.playButton.Get());
}

void Bot::OnOrder(OrderWindow& window) {
    if (OnScreen() < kGlance)
        return;
    const engine::GameObject* badge = window.storeAttention.Get();
    // The tap is the last condition, so it is tried only when the others hold; if it fails, the
    // bot goes on to the kitchen. Coming back from the store does not clear storeVisited_, so
    // there is one visit a level.
    if (strategy_.storeBuys && !storeVisited_ && badge && badge->activeInHierarchy() &&
        TapButton(window.storeButton.Get())) {
        storeVisited_ = true;
        return;
    }
    if (const auto at = SceneProbe::FreeKitchenPoint())
        finger_.Tap(*at);
}

void Bot::OnStore(StoreWindow& window) {
    if (OnScreen() < kGlance)
        return;
    for (auto* page : window.gameObject().GetComponentsInChildren<UnlockableContainer>())
        if (page->IsUnlocking())
            return;  // the highlight is still choosing what was bought
    // Each page's unlock once a visit, when the price it shows is within the coins.
    for (auto* page : window.gameObject().GetComponentsInChildren<UnlockableContainer>()) {
        const engine::Text* cost = page->unlockCost.Get();
        // A missing text, or one that does not start with a number, gives 0 and the page is passed
        // over. With 300 coins a price of 300 is tried and 301 is not.
        const int price = cost ? std::atoi(cost->text.c_str()) : 0;
        if (price <= 0 || price > UserData::Instance().Coins() ||
            std::find(storePages_.begin(), storePages_.end(), page) != storePages_.end())
            continue;
        if (TapButton(page->unlockButton.Get())) {
            storePages_.push_back(page);
            return;
        }
    }
    // Nothing to buy on this page: the next tab, and after the last, back to the order.
    if (storeTab_ < window.tabs.size()) {
        // The index moves on whether or not the tab could be tapped, so a covered tab costs one
        // call and cannot keep the bot in the store.
        const StoreTab* tab = window.tabs[storeTab_++].Get();
        if (tab && !tab->IsSelected())
            if (const auto at = SceneProbe::TapPoint(tab))
                finger_.Tap(*at);
        return;
    }
    TapButton(window.backButton.Get());
}

void Bot::OnGame(GameWindow& window) {
    GameController* game = Game();
    if (!game)
        return;
    // Made on the first call for this screen; Observe drops it when the screen changes, so each
    // pour starts afresh.
    if (!pourer_)
        pourer_.emplace(strategy_.pourCoverage);
    if (!pourer_->Finished()) {
        pourer_->Step(window, *game, finger_);
        return;
    }
    // The drops spread a little after the jar is lifted; Next shows once the fill is enough.
    const engine::Button* next = window.nextButton.Get();
    // Read again on each call that finds Next ready, so the report keeps the last value seen
    // before the screen changes.
    if (level_ && game->Pancake() && SceneProbe::ButtonPoint(next))
        level_->fill = game->Pancake()->FillPercent();
    TapButton(next);
}

void Bot::OnBake(BakeWindow& window) {
    const BakingProgress* slider = window.bakingProgress.Get();
    // Once the slider stops, bakeHeat_ keeps its last reading, which Observe turns into the
    // report's zone when the screen is left.
    if (!slider || !slider->Active())
        return;
    bakeHeat_ = slider->Progress();
    // Held below the aim, let go above it: the marker climbs while held and sinks back.
    const int aim = AimHeat(strategy_.bakeZone);
    // The gap of 2 keeps the finger from pressing and letting go in quick turns around the aim:
    // for an aim of 50 it presses below 48 and lets go at 50 or more.
    if (!finger_.Held() && bakeHeat_ < aim - 2 && aim > 0) {
        // On the slider, or wherever the finger is when something covers it.
        const auto at = SceneProbe::TapPoint(slider);
        finger_.Press(at ? *at : finger_.Position());
    } else if (finger_.Held() && bakeHeat_ >= aim && aim < 100) {
        finger_.Release();
    }
}

// Works through the dispensers one at a time over many calls: topping_ says which one,
// toppingStage_ which step comes next. The list is built anew on each call, so topping_ relies on
// its order staying the same.
void Bot::OnServe(ServeWindow& window) {
    GameController* game = Game();
    // The Done button shows once the copies are on the plate and toppings can go on.
    if (!game || !SceneProbe::ButtonPoint(window.doneButton.Get()))
        return;
    std::vector<Topping*> usable;
    if (const ToppingsController* toppings = game->toppingsController.Get())
        for (const auto& ref : toppings->toppings)
            if (Topping* t = ref.Get(); t && (!t->isRewarded || strategy_.rewardedToppings))
                usable.push_back(t);
    // The smaller limit ends the work: with 3 usable dispensers and a strategy of 5, Done is
    // tapped when topping_ reaches 3.
    if (topping_ >= usable.size() || static_cast<int>(topping_) >= strategy_.toppings) {
        TapButton(window.doneButton.Get());
        return;
    }
    Topping& dispenser = *usable[topping_];
    // Anywhere on the dispenser that the screen's buttons leave free.
    std::vector<Vector3> spots;
    // Five heights by three sides make 15 places to try, the middle listed before the sides at
    // each height.
    for (float up : {0.44f, 0.75f, 0.6f, 0.25f, 0.85f})
        for (float side : {0.0f, 0.2f, -0.2f})
            spots.push_back(dispenser.transform().position() + Vector3{side, up, 0});
    switch (toppingStage_) {
        case 0:  // pick it up
            if (const auto at = SceneProbe::ObjectPoint(dispenser.gameObject(), spots)) {
                finger_.Tap(*at);
                toppingSince_ = world_.time();
                toppingStage_ = 1;
            } else {
                // A dispenser with no free point is passed over, and the next call turns to the
                // one after it.
                ++topping_;
            }
            return;
        case 1: {  // wait for it to reach its working pose (after its video, if it has one)
            // Being selected is not enough, as the dispenser may still be on its way; within 0.001
            // of its pose it counts as arrived.
            const bool arrived =
                dispenser.Selected() && Vector3::Distance(dispenser.transform().position(),
                                                          dispenser.enabledPosition) < 1e-3f;
            if (arrived) {
                toppingStage_ = 2;
            } else if (world_.time() - toppingSince_ > kToppingWait) {
                ++topping_;
                toppingStage_ = 0;
            }
            return;
        }
        default: {  // drop pieces, circling over the plate
            const auto at = SceneProbe::ObjectPoint(dispenser.gameObject(), spots);
            if (!at) {
                ++topping_;
                toppingStage_ = 0;
                return;
            }
            // One piece at the press, then one each interval: let go just after the last.
            const int frames =
                static_cast<int>(std::ceil((strategy_.piecesPerTopping - 1) *
                                           Topping::SpawnInterval / world_.frameStep())) +
                1;
            // The whole gesture is queued in this one call. With 4 pieces, an interval of 0.25 s
            // and steps of 0.125 s, frames is ceil(3 * 0.25 / 0.125) + 1 = 7.
            finger_.Press(*at);
            for (int i = 1; i <= frames; ++i) {
                const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(frames);
                // The circle passes through the pressed point and ends there: the offset is (40,
                // 40) after a quarter turn and (0, 80) after half.
                finger_.Move(*at + Vector2{std::sin(turn), 1.0f - std::cos(turn)} * kCircle);
            }
            finger_.Release();
            finger_.Wait(6);
            // Dispensers that were passed over are not counted. Observe copies the number to the
            // report when the screen is left.
            ++toppingsUsed_;
            ++topping_;
            toppingStage_ = 0;
            return;
        }
    }
}

void Bot::OnResult(ResultWindow& window) {
    if (level_) {
        // Noted before the pause below, from the first call on. If neither text is showing, the
        // verdict stays as it was.
        const engine::GameObject* good = window.goodText.Get();
        const engine::GameObject* bad = window.badText.Get();
        if (good && good->activeInHierarchy())
            level_->verdict = "glad";
        else if (bad && bad->activeInHierarchy())
            level_->verdict = "sad";
    }
    if (OnScreen() < kGlance)
        return;
    const AdsModule::RewardedVideoButton* x3 = window.x3Button.Get();
    // The video is asked for once a screen. If the screen is still up after it, or the button
    // cannot be tapped, the bot continues without it.
    if (strategy_.x3Video && !videoTried_ && x3 &&
        TapButton(x3->gameObject().GetComponent<engine::Button>())) {
        videoTried_ = true;
        return;
    }
    TapButton(window.continueButton.Get());
}

void Bot::OnProgress(ProgressWindow& window) {
    // Calls in the first 2.5 s queue nothing; after that Next is tapped as soon as it has a free
    // point.
    if (OnScreen() >= kBarsFill)
        TapButton(window.nextButton.Get());
}

// Serves both unlock screens, which differ here only in the strategy's choice of video. If the
// screen is still open after one try at the video, the next call taps Skip, so a video without a
// reward does not hold the run up.
void Bot::OnUnlock(UnlockWindow& window, bool takeVideo) {
    if (OnScreen() < kGlance)
        return;
    const AdsModule::RewardedVideoButton* take = window.takeButton.Get();
    if (takeVideo && !videoTried_ && take &&
        TapButton(take->gameObject().GetComponent<engine::Button>())) {
        videoTried_ = true;
        return;
    }
    TapButton(window.skipButton.Get());
}
