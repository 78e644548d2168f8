#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Window.h"
#include "app/WindowsManager.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/GameController.h"
#include "pancake/autoplay/LevelReport.h"
#include "pancake/autoplay/PointerQueue.h"
#include "pancake/autoplay/Pourer.h"
#include "pancake/autoplay/Strategy.h"
#include "sdk/adnetwork/SimulatedAdNetwork.h"

class LicenseWindow;
class OrderWindow;
class StoreWindow;
class GameWindow;
class BakeWindow;
class ServeWindow;
class ResultWindow;
class ProgressWindow;
class UnlockWindow;

// Plays levels through the screens as a player would: each frame, before the game reads its
// input, it looks at the screen on top and feeds the taps, drags and holds that screen asks
// for. It reads the scene to find where to touch and what came of a level; it never calls the
// game's operations.
class Bot : public engine::IFrameSystem {
public:
    // A screen the bot cannot leave for this long stops it.
    static constexpr double kStuckSeconds = 120.0;

    // The ad network tells when a video covers the screen, as a player sees it.
    Bot(engine::World& world, const sdk::SimulatedAdNetwork& ads, Strategy strategy, int levels);

    void PollInput() override;

    // Every level asked for was played (the next order is showing).
    bool Done() const { return static_cast<int>(reports_.size()) >= levels_; }
    // Why the bot stopped short, naming the screen and the level.
    const std::optional<std::string>& Stuck() const { return stuck_; }
    const std::vector<LevelReport>& Reports() const { return reports_; }

private:
    // The profile's items, to tell what a level unlocked.
    struct Owned {
        std::vector<int> pans, decorations, jars, plates;
    };
    static Owned OwnedNow();

    void Observe(BaseModule::Windows::Window* top);
    void EnterOrder();
    // Lists in the level's report what `after` has and `before` had not.
    void AddNew(LevelReport::Unlock::Kind kind, const std::vector<int>& before,
                const std::vector<int>& after, bool bought);
    void Act(BaseModule::Windows::Window& top);

    void OnLicense(LicenseWindow& window);
    void OnOrder(OrderWindow& window);
    void OnStore(StoreWindow& window);
    void OnGame(GameWindow& window);
    void OnBake(BakeWindow& window);
    void OnServe(ServeWindow& window);
    void OnResult(ResultWindow& window);
    void OnProgress(ProgressWindow& window);
    void OnUnlock(UnlockWindow& window, bool takeVideo);

    // Taps the button when it is shown and takes clicks; false when it cannot now.
    bool TapButton(const engine::Component* button);
    double OnScreen() const { return world_.time() - screenSince_; }
    GameController* Game();

    engine::World& world_;
    const sdk::SimulatedAdNetwork& ads_;
    Strategy strategy_;
    int levels_;
    PointerQueue finger_;
    engine::Ref<BaseModule::Windows::WindowsManager> manager_;
    engine::Ref<GameController> game_;

    // The screen on top, since when, and the last time the bot got anywhere.
    engine::Ref<BaseModule::Windows::Window> top_;
    int topId_ = -1;
    double screenSince_ = 0.0;
    double progressAt_ = 0.0;
    double adSeenAt_ = -1.0;
    int progressLevel_ = 0;

    // What the bot did on the current screen.
    bool videoTried_ = false;
    bool storeVisited_ = false;
    size_t storeTab_ = 0;
    // The store pages bought from on this visit; compared only, never followed.
    std::vector<const void*> storePages_;
    std::optional<Pourer> pourer_;
    int bakeHeat_ = 0;
    size_t topping_ = 0;
    int toppingStage_ = 0;
    double toppingSince_ = 0.0;
    int toppingsUsed_ = 0;

    std::optional<LevelReport> level_;
    Owned ownedAtStart_;
    std::vector<LevelReport> reports_;
    std::optional<std::string> stuck_;
};
