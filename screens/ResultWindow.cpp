/*
 * Works out the award for a level, shows it with the phase ratings and pays it into the profile.
 * Awake fixes the amount from the configuration and the controller's bad ratings, so it has to run
 * before Show displays it. The Continue button and the rewarded video are two routes to the same
 * payment; the shared _paid flag lets one of them through, after which the hide clip's end event
 * opens the progress screen.
 */
#include "screens/ResultWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "game/Sounds.h"
#include "screens/OrderLabels.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::WindowType;

// The string is the link between clip and code: the event in the hide clip has to carry this same
// name to reach the method.
void ResultWindow::RegisterAnimationEvents() {
    engine::AnimationEvents::Register<ResultWindow>("OnWindowHided", &ResultWindow::OnWindowHided);
}

void ResultWindow::Awake() {
    static const bool registered = (RegisterAnimationEvents(), true);
    (void)registered;

    Window::Awake();
    if (AdsModule::RewardedVideoButton* video = x3Button.Get()) {
        _rewardReceived =
            video->RewardReceived.Subscribe([this](bool isOk) { X3RewardReceived(isOk); });
        // Every tap is a request, whether or not a video comes of it.
        if (auto* button = video->GetComponent<engine::Button>())
            _x3Click =
                button->onClick.Subscribe([] { StatHandler::AdRequested(StatHandler::X3Coins); });
    }
    if (engine::Button* next = continueButton.Get())
        _continueClick = next->onClick.Subscribe([this] { ContinueButtonOnClick(); });

    _gameController = engine::FindObjectOfType<GameController>();
    if (!_gameController)
        engine::Log::Error("ResultWindow found no GameController in the scene");
    // Without a configuration both amounts are 0 and so is the award. Without a controller no bad
    // phase is counted, so the full reward stands.
    const int32_t reward = gameConfig ? gameConfig->rewardCoins : 0;
    const int32_t decrease = gameConfig ? gameConfig->decreaseCoins : 0;
    const int bad = _gameController ? _gameController->GetBadRating() : 0;
    // A reward of 50 with 2 bad phases at 10 each leaves 30; with 10 and 2 at 10 each it would be
    // -10, which is raised to 0 below.
    _coins = reward - bad * decrease;
    // Playing a level never costs coins.
    if (_coins < 0) {
        engine::Log::Warning(engine::Format(
            "Reward coins {0} minus {1} bad phases of {2} is below 0: the award is 0", reward, bad,
            decrease));
        _coins = 0;
    }
}

void ResultWindow::OnDestroy() {
    Window::OnDestroy();
    // The handler captures this window, so a video answered after its destruction must not call
    // it.
    _rewardReceived.Reset();
}

void ResultWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    if (engine::Text* number = orderNumber.Get())
        number->text = OrderLabels::Caption(_userData.CurrentLevel());
    ShowCoins();

    // The controller may be missing; each phase is then shown as bad and the verdict below is the
    // bad text.
    const GameController* game = _gameController.Get();
    using Quality = GameController::PhaseQuality;
    const Quality bad = Quality::Bad;
    if (PhaseStatus* pour = pourPhase.Get())
        pour->SetStatus(game ? game->PourPhaseQuality() : bad);
    if (PhaseStatus* bake = bakePhase.Get())
        bake->SetStatus(game ? game->BakePhaseQuality() : bad);
    if (PhaseStatus* topping = toppingPhase.Get())
        topping->SetStatus(game ? game->ToppingPhaseQuality() : bad);

    // The wait for the Continue button starts with the screen, so the x3 offer stands alone for
    // the first three seconds.
    StartCoroutine(ShowContinueButton());
    if (engine::Animation* clips = animation.Get())
        clips->Play(ShowClip);

    // One flag drives both texts with opposite values, so they are not shown together.
    const bool good = game && game->IsGoodOrder();
    if (engine::GameObject* text = goodText.Get())
        text->SetActive(good);
    if (engine::GameObject* text = badText.Get())
        text->SetActive(!good);
    StatHandler::MainEvent(StatHandler::MainLevelFinish);
}

engine::Routine ResultWindow::ShowContinueButton() {
    co_await engine::WaitForSeconds{ContinueDelay};
    if (engine::Button* next = continueButton.Get())
        next->gameObject().SetActive(true);
}

void ResultWindow::X3RewardReceived(bool isOk) {
    // A failed or closed video leaves the award to be tried again.
    if (!isOk || _paid)
        return;
    // Tripling the field itself keeps the label and the payment equal: 30 becomes 90, is shown as
    // "+90" and added to the profile as 90.
    _coins *= 3;
    ShowCoins();
    _userData.SetCoins(_userData.Coins() + _coins);
    Sounds::Play(Sound::Coins);
    DisablePayouts();
    if (engine::Animation* clips = animation.Get())
        clips->Play(HideClip);
    StatHandler::AdShown(StatHandler::X3Coins);
}

// The flag is tested although the button gets disabled, so a repeated call cannot add the coins
// twice.
void ResultWindow::ContinueButtonOnClick() {
    if (_paid)
        return;
    _userData.SetCoins(_userData.Coins() + _coins);
    Sounds::Play(Sound::Coins);
    DisablePayouts();
    if (engine::Animation* clips = animation.Get())
        clips->Play(HideClip);
}

void ResultWindow::DisablePayouts() {
    // This flag is what turns away a video reward that arrives after Continue has paid; disabling
    // the buttons does not stop that callback.
    _paid = true;
    // The button may still be hidden if the video paid within the delay. The coroutine shows it
    // later all the same, but it then appears without reacting to presses.
    if (engine::Button* next = continueButton.Get())
        next->interactable = false;
    if (AdsModule::RewardedVideoButton* video = x3Button.Get()) {
        if (auto* button = video->GetComponent<engine::Button>()) {
            button->interactable = false;
            // The video button makes itself interactable again once its request is answered.
            button->SetEnabled(false);
        }
    }
}

void ResultWindow::OnWindowHided() {
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(WindowType::Progress));
}

void ResultWindow::ShowCoins() {
    if (engine::Text* text = coinsText.Get())
        text->text = engine::Format("+{0}", _coins);
}
