/*
 * Sells a random locked item of a store page. A click checks the coins, draws the whole highlight
 * path, writes the purchase and saves it, then starts the coroutine that walks the path.
 * FinishUnlock ends the purchase either from the coroutine or from OnDisable, and the unlocking
 * flag makes sure that only the first of them takes effect.
 */
#include "screens/UnlockableContainer.h"

#include <string>
#include <utility>

#include "base/extensions/Extensions.h"
#include "engine/core/GameObject.h"
#include "game/Sounds.h"
#include "profile/Storage.h"

void UnlockableContainer::Awake() {
    StoreContainer::Awake();
    if (engine::Button* button = unlockButton.Get())
        _unlockClick = button->onClick.Subscribe([this] { OnUnlockClicked(); });
    if (engine::Text* label = unlockCost.Get())
        label->text = std::to_string(Price());
    ShowUnlockButton();
}

void UnlockableContainer::OnDisable() {
    // A stopped highlight must not keep the coins without the item.
    FinishUnlock();
}

void UnlockableContainer::OnUnlockClicked() {
    if (_unlocking || !HasLockedItem())
        return;
    const int price = Price();
    if (_userData.Coins() < price)
        return;

    std::vector<engine::Ref<StoreItem>> locked;
    for (const engine::Ref<StoreItem>& item : _items)
        if (item && item->IsLocked())
            locked.push_back(item);
    if (locked.empty())
        return;  // the profile has a locked item that the page does not show

    _userData.SetCoins(_userData.Coins() - price);
    _picks.clear();
    // Each draw is made from the full list, so an item may come up more than once and another not
    // at all. Three locked items give three steps of 0.2 seconds, 0.6 in total.
    for (size_t step = 0; step < locked.size(); ++step)
        _picks.push_back(BaseModule::Extensions::Extensions::Random(locked));
    const int paid = _picks.back()->Value();
    _unannounced = _userData.WriteUnannounced([this, paid] { Unlock(paid); });
    // Durable before the highlight starts: the player has seen the coins go.
    BaseModule::Tools::Storage::Save();
    if (engine::Button* button = unlockButton.Get())
        button->interactable = false;
    _unlocking = true;
    StartCoroutine(Highlight());
}

engine::Routine UnlockableContainer::Highlight() {
    for (size_t step = 0; step < _picks.size(); ++step) {
        if (StoreItem* item = _picks[step].Get())
            MoveSelectionTo(*item);
        co_await engine::WaitForSeconds{HighlightStep};
    }
    FinishUnlock();
}

void UnlockableContainer::FinishUnlock() {
    if (!_unlocking)
        return;
    // Cleared before the changes are raised, so a handler that leads back here returns at once.
    _unlocking = false;
    _picks.clear();
    // The exchange empties the member before the first handler runs, so no change is announced
    // twice.
    for (UserData::Type change : std::exchange(_unannounced, {}))
        _userData.onChanged.Raise(change);
    Sounds::Play(Sound::Unlock);
    ShowUnlockButton();
    if (engine::Button* button = unlockButton.Get())
        button->interactable = true;
}

void UnlockableContainer::ShowUnlockButton() {
    if (engine::Button* button = unlockButton.Get())
        button->gameObject().SetActive(HasLockedItem());
}
