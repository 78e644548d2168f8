#pragma once

#include <any>
#include <vector>

#include "app/Window.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "screens/ColorPicker.h"

// The pour screen: a colour picker per colour of the level's pancake, the order's pattern and
// caption, and Next to the bake screen once the pancake is filled enough. It stays hidden in
// the window stack under the bake screen.
class GameWindow : public BaseModule::Windows::Window {
public:
    // Next shows once the fill is above this fraction.
    static constexpr float NextFillPercent = 0.7f;

    // Editor-set.
    engine::Ref<ColorPicker> colorPickerTemplate;
    engine::Ref<engine::Transform> colorsContainer;
    engine::Ref<engine::Button> nextButton;  // hidden in the template
    engine::Ref<engine::Image> patterImage;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::GameObject> hint;

    void Show(const std::any& parameters) override;
    // Gives the jar the picker's colour and marks that picker alone as selected.
    void ChangeColor(ColorPicker& colorPicker);

    // The pickers, in the order of the pancake's colours.
    const std::vector<engine::Ref<ColorPicker>>& Colors() const { return _colors; }

protected:
    void Awake() override;
    void Update() override;

private:
    void NextButtonOnClick();

    engine::Ref<GameController> _gameController;
    std::vector<engine::Ref<ColorPicker>> _colors;
    engine::Subscription _nextClick;
};
