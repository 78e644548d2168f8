#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

class Pancake;

// What the level's screens show of the order: its picture and its caption.
class OrderLabels {
public:
    // The sprite "Pancakes-pancake_{type}"; empty without a pancake or a sprite registry (with a
    // warning for the registry), or when the registry has no such sprite.
    static std::shared_ptr<engine::Sprite> Picture(const Pancake* pancake);
    // "ORDER {level}".
    static std::string Caption(int level);
};
