/*
 * Drives one level from loading to the buyer's reaction. LoadLevel empties the containers, copies
 * in a buyer and a pancake and resets the three phase ratings to Bad; the later calls set triggers
 * on the two animators and overwrite the ratings one by one, so a phase that is never played
 * counts as bad. GiveOrder reads the ratings as they stand and therefore belongs last. Scene
 * references are tested at each use, and a missing one leaves out the work that depends on it.
 * Apart from the levels, unlocked decorations are shown in Awake and on user data changes until
 * OnDestroy.
 */
#include "game/GameController.h"

#include "statistics/StatHandler.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "base/extensions/Extensions.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "game/Sounds.h"
#include "game/ToppingsController.h"

using BaseModule::Extensions::Extensions;

namespace {

std::string FillText(float fill) {
    // One spelling on every platform; streams may write "-nan".
    return std::isnan(fill) ? std::string("NaN") : engine::Format("{0}", fill);
}

// The same level always gets the same fallback picture.
int FallbackSeed(int level) {
    // Multiplied in 64 bits because level * 1000 no longer fits an int from level 2,147,484 on;
    // the cast then keeps the low 32 bits, where a signed overflow would be undefined.
    return static_cast<int>(static_cast<int64_t>(level) * 1000);
}

}  // namespace

std::string_view ToString(GameController::BakeState state) {
    switch (state) {
        case GameController::BakeState::Good:
            return "Good";
        case GameController::BakeState::Excelent:
            return "Excelent";
        case GameController::BakeState::Bad:
            return "Bad";
    }
    // Reached only by a value outside the enumerators.
    return "Bad";
}

void GameController::RegisterAnimationEvents() {
    engine::AnimationEvents::Register<GameController>("StartPouring",
                                                      &GameController::StartPouring);
    engine::AnimationEvents::Register<GameController>("ServePancakes",
                                                      &GameController::ServePancakes);
}

void GameController::Awake() {
    // A function-local static is initialised once, so the events are registered by the first Awake
    // however many controllers follow. The comma expression just gives the call a value to store.
    static const bool registered = (RegisterAnimationEvents(), true);
    (void)registered;

    // Decorations unlocked earlier appear here without particles. Being active already, they are
    // passed over when OnUserDataChanged walks the same list.
    for (DecorationType type : _userData.UnlockedDecorations())
        if (engine::GameObject* decoration = FindDecoration(type))
            decoration->SetActive(true);
    // The handler captures this, so the subscription must not outlive the controller; OnDestroy
    // resets it.
    _subscription =
        _userData.onChanged.Subscribe([this](UserData::Type type) { OnUserDataChanged(type); });
}

void GameController::OnDestroy() {
    _subscription.Reset();
}

engine::GameObject* GameController::FindDecoration(DecorationType type) const {
    for (const Decoration& entry : decorations)
        if (entry.type == type)
            return entry.decoration.Get();
    return nullptr;
}

void GameController::OnUserDataChanged(UserData::Type type) {
    if (type != UserData::Type::UnlockDecoration)
        return;
    // The event tells only the kind of change, not which decoration was unlocked, so the whole
    // list is walked and the inactive objects are the new ones.
    for (DecorationType unlocked : _userData.UnlockedDecorations()) {
        engine::GameObject* decoration = FindDecoration(unlocked);
        // Only a decoration that appears now gets the effect.
        if (!decoration || decoration->activeSelf())
            continue;
        decoration->SetActive(true);
        // The one effect is shared, so it is moved before it plays; if several decorations appear
        // in one event, it ends up at the last of them.
        if (engine::ParticleSystem* effect = newDecorParticles.Get()) {
            effect->transform().SetPosition(decoration->transform().position());
            effect->Play();
        }
    }
}

void GameController::LoadLevel() {
    if (engine::Transform* served = serveContainer.Get())
        Extensions::Clear(*served);
    if (engine::Transform* place = buyerContainer.Get())
        Extensions::Clear(*place);

    // Cleared first so that an empty list, or an empty reference drawn from it, leaves the level
    // without a buyer; GiveOrder then skips the reaction.
    _buyer = nullptr;
    if (!buyers.empty())
        if (const Buyer* original = Extensions::Random(buyers).Get())
            _buyer = engine::Instantiate(*original, buyerContainer.Get());

    _pancake = CreatePancake(_userData.CurrentLevel());
    if (::Plate* shown = plate.Get())
        shown->gameObject().SetActive(false);

    // Each phase has to earn its Ok. An order given right after loading has a bad rating of 3.
    _pourPhaseQuality = PhaseQuality::Bad;
    _bakePhaseQuality = PhaseQuality::Bad;
    _toppingPhaseQuality = PhaseQuality::Bad;
    StatHandler::ProgressLoadLevel();
}

::Pancake* GameController::CreatePancake(int currentLevel) {
    const ::Pancake* original = nullptr;
    for (const auto& candidate : pancakes) {
        // Empty references are skipped, and the first template with the level's index wins.
        if (candidate && candidate->index == currentLevel) {
            original = candidate.Get();
            break;
        }
    }
    if (!original && !pancakes.empty()) {
        // The draw uses its own generator, so it depends only on the seed and the list and not on
        // other random calls; level 12 seeds it with 12000.
        engine::RandomGenerator rnd(FallbackSeed(_userData.CurrentLevel()));
        original = Extensions::Random(pancakes, rnd).Get();
    }

    engine::Transform* container = pancakeContainer.Get();
    // The container is emptied even when no template was found, so the previous level's pancake
    // never stays behind.
    if (container)
        Extensions::Clear(*container);
    return original ? &engine::Instantiate(*original, container) : nullptr;
}

// Only starts the animation. The jar is switched on by StartPouring, which is called as an
// animation event.
void GameController::StartPourPhase() {
    if (engine::Animator* phases = animator.Get())
        phases->SetTrigger("pour");
}

void GameController::StartPouring() {
    if (::Jar* batter = jar.Get())
        batter->gameObject().SetActive(true);
}

void GameController::ChangeColor(engine::Color color) {
    if (::Jar* batter = jar.Get())
        batter->ChangeColor(color);
}

void GameController::StartBakePhase() {
    const ::Pancake* pancake = _pancake.Get();
    // Without a pancake the fill is NaN and the pour rates Bad. Otherwise 0.8 is already Ok and
    // 0.79 is Bad.
    const float fill = pancake ? pancake->FillPercent() : NAN;
    engine::Log::Info("Fill percent " + FillText(fill));
    // Only the amount counts; the colours poured are not rated. NaN compares false.
    _pourPhaseQuality = fill >= GoodFillPercent ? PhaseQuality::Ok : PhaseQuality::Bad;

    // Rated before this point; switching the jar off also ends a pour still running, through
    // Jar::OnDisable.
    if (::Jar* batter = jar.Get())
        batter->gameObject().SetActive(false);
    if (engine::Animator* pan = panAnimator.Get())
        pan->SetTrigger("start_bake");
}

void GameController::Baking() {
    if (engine::Animator* pan = panAnimator.Get())
        pan->SetTrigger("bake");
    if (engine::ParticleSystem* steam = steamParticles.Get())
        steam->Play();
    Sounds::StartLoop(Sound::Sizzle);
}

void GameController::StopBaking() {
    if (engine::Animator* pan = panAnimator.Get())
        pan->SetTrigger("stop_bake");
    if (engine::ParticleSystem* steam = steamParticles.Get())
        steam->Stop();
    Sounds::StopLoop(Sound::Sizzle);
}

// Shows the burning only: no trigger is set and no rating changes here. The rating comes with the
// state passed to BakeFinished.
void GameController::OverBake() {
    Sounds::StopLoop(Sound::Sizzle);
    if (engine::ParticleSystem* steam = steamParticles.Get())
        steam->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    if (engine::ParticleSystem* burn = overBakeParticles.Get())
        burn->Play();
}

void GameController::BakeFinished(BakeState state) {
    engine::Log::Info("Bake finished " + std::string(ToString(state)));
    // Good rates no better than Bad here; Excelent alone earns the Ok.
    _bakePhaseQuality = state == BakeState::Excelent ? PhaseQuality::Ok : PhaseQuality::Bad;
    // Steam and sizzle are stopped here too, so they end with the bake whether or not StopBaking
    // or OverBake ran, and also when there is no pancake to flip.
    if (engine::ParticleSystem* steam = steamParticles.Get())
        steam->Stop();
    Sounds::StopLoop(Sound::Sizzle);

    ::Pancake* pancake = _pancake.Get();
    if (!pancake)
        return;
    if (engine::Animator* pan = panAnimator.Get())
        pan->SetTrigger("flip");
    Sounds::Play(Sound::Flip);
    pancake->Bake();
}

void GameController::StartServingPhase() {
    if (engine::Animator* phases = animator.Get())
        phases->SetTrigger("serve");
    if (::Plate* shown = plate.Get())
        shown->gameObject().SetActive(true);
}

void GameController::ServePancakes() {
    // Returns before the copies are made; they appear one by one as the coroutine runs.
    StartCoroutine(ServeRoutine());
}

engine::Routine GameController::ServeRoutine() {
    // With a count of 5 the last copy comes after about 5 x 0.2 = 1 second, and only then may
    // toppings be added. Without a config the count is 0 and the toppings start with no copies and
    // no wait.
    const int count = config ? config->servePancakesCount : 0;
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitForSeconds{ServeInterval};
        const int turn = engine::Random::Range(-45, 45);
        ::Pancake* pancake = _pancake.Get();
        // Looked up again after each wait, because the level may have changed meanwhile. If either
        // is missing, this copy is left out but its wait has still passed.
        engine::Transform* container = serveContainer.Get();
        if (pancake && container)
            pancake->Clone(engine::Vector3::zero(), {0.0f, static_cast<float>(turn), 0.0f},
                           *container);
    }
    // Listeners are told before the toppings object is switched on, so they cannot count on it
    // being active yet.
    onStarAddToping.Raise();
    SetToppingsActive(true);
}

void GameController::ServeWithTopping() {
    // Only the first piece of the level starts the topping phase.
    if (_toppingPhaseQuality == PhaseQuality::Bad)
        StatHandler::MainEvent(StatHandler::MainToppingStart);
    // One piece is enough for an Ok, which then holds until the next LoadLevel.
    _toppingPhaseQuality = PhaseQuality::Ok;
}

int GameController::GetBadRating() const {
    int bad = 0;
    for (PhaseQuality quality : {_pourPhaseQuality, _bakePhaseQuality, _toppingPhaseQuality})
        if (quality == PhaseQuality::Bad)
            ++bad;
    return bad;
}

bool GameController::IsGoodOrder() const {
    // One bad phase is forgiven: ratings 0 and 1 are a good order, 2 and 3 are not.
    return GetBadRating() < 2;
}

void GameController::GiveOrder() {
    if (engine::Animator* phases = animator.Get())
        phases->SetTrigger("give_order");
    if (Buyer* buyer = _buyer.Get()) {
        // The same limit as in IsGoodOrder; change both together, or the buyer's mood and the
        // order's result will disagree.
        if (GetBadRating() > 1)
            buyer->Sad();
        else
            buyer->Glad();
    }
    // Ends the topping phase even when there is no buyer to react.
    SetToppingsActive(false);
}

void GameController::SetToppingsActive(bool active) {
    if (ToppingsController* toppings = toppingsController.Get())
        toppings->gameObject().SetActive(active);
}
