/*
 * Drives the screen that opens a level, from the order's picture to the first press that starts
 * pouring. Awake finds the game controller and subscribes to the store button and the profile;
 * Show relies on that controller to load the level and supply the pancake. Update then waits for a
 * press outside the UI, starts the pour phase and swaps this screen for the game screen. The store
 * badge is worked out in Awake and again when a profile change could alter the answer.
 */
#include "screens/OrderWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/tools/InputUtils.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "screens/OrderLabels.h"
#include "statistics/StatHandler.h"

using BaseModule::Tools::InputUtils;
using BaseModule::Tools::WindowType;
using BaseModule::Windows::WindowsManager;

void OrderWindow::RegisterAnimationEvents() {
    engine::AnimationEvents::Register<OrderWindow>("ShowOrder", &OrderWindow::ShowOrder);
}

void OrderWindow::Awake() {
    // The static's initialiser runs once per process, so later instances don't register the event
    // again; the comma expression gives the void call a value to store.
    static const bool registered = (RegisterAnimationEvents(), true);
    (void)registered;

    Window::Awake();
    _gameController = engine::FindObjectOfType<GameController>();
    if (!_gameController)
        engine::Log::Error("OrderWindow found no GameController in the scene");
    if (engine::Button* store = storeButton.Get())
        _storeClick = store->onClick.Subscribe([this] { StoreButtonOnClick(); });
    ShowStoreAttention();
    _userDataChanged =
        _userData.onChanged.Subscribe([this](UserData::Type type) { UserDataOnChanged(type); });
}

void OrderWindow::OnDestroy() {
    Window::OnDestroy();
    _userDataChanged.Reset();
}

void OrderWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    GameController* game = _gameController.Get();
    // The level must be loaded before the pancake is read for the picture below. Without a
    // controller the picture gets a null pancake and comes out empty.
    if (game)
        game->LoadLevel();
    if (engine::Image* icon = orderIcon.Get())
        icon->sprite = OrderLabels::Picture(game ? game->Pancake() : nullptr);
    if (engine::Text* number = orderNumber.Get())
        number->text = OrderLabels::Caption(_userData.CurrentLevel());
    StatHandler::MainEvent(StatHandler::MainLevelStart);
}

void OrderWindow::Update() {
    // A press on the UI, such as on the store button, must not start the pour.
    if (!engine::Input::GetMouseButtonDown(0) || InputUtils::IsPointerUnderUI())
        return;
    if (engine::GameObject* tapHint = hint.Get())
        tapHint->SetActive(false);
    if (GameController* game = _gameController.Get())
        game->StartPourPhase();
    // Closing takes this screen off the stack; the manager stays.
    engine::Ref<WindowsManager> manager = windowsManager;
    Close();
    if (manager)
        manager->OpenWindow(static_cast<int>(WindowType::Game));
}

bool OrderWindow::CanBuyAnyItem() const {
    if (!storeConfig)
        return false;
    const int coins = _userData.Coins();
    // Having exactly the price is enough. At the default prices, 250 coins light the badge for a
    // locked plate (200) but not for a locked jar alone (300).
    return (_userData.HasLockedJars() && coins >= storeConfig->unlockJarCost) ||
           (_userData.HasLockedPlate() && coins >= storeConfig->unlockPlateCost);
}

void OrderWindow::StoreButtonOnClick() {
    WindowsManager* manager = windowsManager.Get();
    if (!manager)
        return;
    engine::Ref<Window> store = manager->OpenWindow(static_cast<int>(WindowType::Store));
    Window* opened = store.Get();
    if (!opened)
        return;
    // The hint is about the kitchen: on screens taller than the store's panel it would pulse
    // on below it. The top band would show beside a panel narrower than the screen, doubling
    // the store's coins. Both wait until the store closes.
    const auto showUnderStore = [this](bool shown) {
        for (engine::GameObject* part : {hint.Get(), topBand.Get()})
            if (part)
                part->SetActive(shown);
    };
    // Hidden only once the store has really opened, because its closing is what brings them back.
    showUnderStore(false);
    _storeClosed = opened->onClosed.Subscribe([showUnderStore] { showUnderStore(true); });
}

void OrderWindow::ShowOrder() {
    if (engine::Animation* animation = showOrderAnimation.Get())
        animation->Play();
}

void OrderWindow::UserDataOnChanged(UserData::Type type) {
    // These three are the inputs of CanBuyAnyItem; other changes cannot move the badge.
    if (type == UserData::Type::Coins || type == UserData::Type::UnlockJar ||
        type == UserData::Type::UnlockPlate)
        ShowStoreAttention();
}

void OrderWindow::ShowStoreAttention() {
    if (engine::GameObject* badge = storeAttention.Get())
        badge->SetActive(CanBuyAnyItem());
}
