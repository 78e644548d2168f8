#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Color.h"
#include "game/Buyer.h"
#include "game/GameConfig.h"
#include "game/Jar.h"
#include "game/Pancake.h"
#include "game/Plate.h"
#include "profile/DecorationType.h"
#include "profile/UserData.h"

class ToppingsController;

// Runs one level in the kitchen. The screens call its operations in the order of the level
// and the scene's animations call back into it; it rates the pour, bake and topping phases
// and lets the buyer react. It also shows the kitchen decorations the player has unlocked.
class GameController : public engine::Behaviour {
public:
    enum class PhaseQuality { Ok = 0, Bad = 1 };
    enum class BakeState { Good = 0, Excelent = 1, Bad = 2 };

    // A kitchen object that appears once its decoration is unlocked.
    struct Decoration {
        DecorationType type = DecorationType::Decoration1;
        engine::Ref<engine::GameObject> decoration;
    };

    // The least fill fraction of an Ok pour.
    static constexpr float GoodFillPercent = 0.8f;
    static constexpr double ServeInterval = 0.2;

    GameController() = default;
    GameController(const GameController&) = default;

    // Editor-set.
    std::shared_ptr<GameConfig> config;
    engine::Ref<engine::Animator> animator;  // "pour", "serve", "give_order"
    std::vector<engine::Ref<::Pancake>> pancakes;
    engine::Ref<engine::Transform> pancakeContainer;
    engine::Ref<engine::Animator> panAnimator;  // "start_bake", "bake", "stop_bake", "flip"
    engine::Ref<engine::ParticleSystem> steamParticles;
    engine::Ref<engine::ParticleSystem> overBakeParticles;
    engine::Ref<::Jar> jar;
    engine::Ref<::Plate> plate;
    engine::Ref<engine::Transform> serveContainer;
    std::vector<engine::Ref<Buyer>> buyers;
    engine::Ref<engine::Transform> buyerContainer;
    std::vector<Decoration> decorations;
    engine::Ref<engine::ParticleSystem> newDecorParticles;
    // Its object is switched on for the topping phase.
    engine::Ref<ToppingsController> toppingsController;

    // The served copies are in place and toppings may be added.
    engine::Event<> onStarAddToping;

    // The level's pancake; nullptr before a level is loaded.
    ::Pancake* Pancake() const { return _pancake.Get(); }
    PhaseQuality PourPhaseQuality() const { return _pourPhaseQuality; }
    PhaseQuality BakePhaseQuality() const { return _bakePhaseQuality; }
    PhaseQuality ToppingPhaseQuality() const { return _toppingPhaseQuality; }

    // Called by the screens, in the order of a level.
    void LoadLevel();
    // A copy of the level's picture under pancakeContainer, replacing the previous one;
    // nullptr when there are no templates.
    ::Pancake* CreatePancake(int currentLevel);
    void StartPourPhase();
    void ChangeColor(engine::Color color);
    void StartBakePhase();
    void Baking();
    void StopBaking();
    void OverBake();
    void BakeFinished(BakeState state);
    void ServeWithTopping();
    void GiveOrder();
    // How many of the three phases went badly, 0 to 3.
    int GetBadRating() const;
    bool IsGoodOrder() const;

    // Called by the scene's animations.
    void StartPouring();
    void ServePancakes();
    void StartServingPhase();

    // Makes StartPouring and ServePancakes callable from animation events.
    static void RegisterAnimationEvents();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ServeRoutine();
    void OnUserDataChanged(UserData::Type type);
    // The object of the first entry of that type, or nullptr.
    engine::GameObject* FindDecoration(DecorationType type) const;
    void SetToppingsActive(bool active);

    UserData& _userData = UserData::Instance();
    engine::Ref<Buyer> _buyer;
    engine::Ref<::Pancake> _pancake;
    PhaseQuality _pourPhaseQuality = PhaseQuality::Bad;
    PhaseQuality _bakePhaseQuality = PhaseQuality::Bad;
    PhaseQuality _toppingPhaseQuality = PhaseQuality::Bad;
    engine::Subscription _subscription;
};

// "Good", "Excelent" or "Bad".
std::string_view ToString(GameController::BakeState state);
