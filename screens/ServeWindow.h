#pragma once

#include <any>

#include "app/Window.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"

// Shown while the pancake flips and its copies pile up on the plate; once the toppings can be
// used it offers Done, which hands the order to the buyer and opens the result screen.
class ServeWindow : public BaseModule::Windows::Window {
public:
    // Editor-set.
    engine::Ref<engine::Text> orderNumber;
    engine::Ref<engine::GameObject> hint;  // the topping hint
    engine::Ref<engine::Image> orderIcon;
    engine::Ref<engine::Button> doneButton;  // hidden in the template

    void Show(const std::any& parameters) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void DoneButtonOnClick();
    void GameControllerOnStartAddToping();

    engine::Ref<GameController> _gameController;
    engine::Subscription _startAddToping;
    engine::Subscription _doneClick;
};
