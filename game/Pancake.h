#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "game/PancakePart.h"

namespace engine {
class Transform;
}

// A pancake picture made of paintable parts. The level flow makes one from a template per level,
// reads how well it was filled, bakes it and stacks clones of it on the plate.
class Pancake : public engine::Behaviour {
public:
    // The picture; also the number in its sprite keys.
    enum class Type : int {
        Orange = 1,
        Pizza = 2,
        Carrot = 3,
        Eggplant = 4,
        Steak = 5,
        Donut = 6,
        Strawberry = 7,
        Avokado = 8,
        Beer = 9,
        Car = 10,
        IceCream = 11,
        Vine = 12,
        Egg = 13,
        Cake = 14,
        Fry = 15,
        Pineapple = 16,
    };

    // Editor-set.
    int index = 0;
    Type type = Type::Orange;
    // The hull of the cooked side, which only the served copies have; each part shows its own
    // side.
    engine::Ref<engine::GameObject> copySide;

    // Painted pixels over the parts' pixel budget: 1.0 is full, and it can go past 1.
    float FillPercent() const;
    float CorrectPercent() const;
    // The parts' correct colours in part order, one per part.
    const std::vector<engine::Color32>& Colors() const { return _colors; }
    const std::vector<engine::Ref<Assets::Scripts::PancakePart>>& Parts() const {
        return _pancakeParts;
    }

    void Bake();
    // A copy at `parent`'s origin (whatever `position` says) turned to `rotation`, showing this
    // pancake's painting and its side; it falls under physics for a second and then stays put.
    Pancake& Clone(engine::Vector3 position, engine::Vector3 rotation, engine::Transform& parent);

protected:
    void Awake() override;

private:
    engine::Routine FreezeLater();

    std::vector<engine::Ref<Assets::Scripts::PancakePart>> _pancakeParts;
    int _maxPixelsCount = 0;
    std::vector<engine::Color32> _colors;
};
