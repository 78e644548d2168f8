#include "content/kitchen/KitchenDecorations.h"

#include <string>

#include "content/SceneParts.h"
#include "engine/math/Quaternion.h"

using engine::GameObject;
using engine::Vector3;

namespace content {

namespace {

struct Place {
    DecorationType type;
    const char* name;
    Vector3 at;    // its foot on the counter, or its middle on the wall
    float height;  // of the flat
    bool standing;
};

// The herb pot and the cat stand at the counter's back corners; the clock, the bunting and the
// shelf hang on the wall just behind the buyer.
constexpr Place kPlaces[] = {
    {DecorationType::Decoration1, "herb pot", {-1.72f, 0, 2.22f}, 0.95f, true},
    {DecorationType::Decoration2, "clock", {1.64f, 0.95f, 2.6f}, 0.75f, false},
    {DecorationType::Decoration3, "bunting", {0, 1.83f, 2.6f}, 4.2f, false},
    {DecorationType::Decoration4, "shelf", {-1.43f, 1.24f, 2.6f}, 1.2f, false},
    {DecorationType::Decoration5, "cat", {1.72f, 0, 2.22f}, 0.9f, true},
};

}  // namespace

std::vector<GameController::Decoration> KitchenDecorations::Build(GameObject& kitchen) {
    const Vector3 up = engine::Quaternion::Euler(SceneParts::kFacing) * Vector3::up();
    std::vector<GameController::Decoration> decorations;
    for (const Place& place : kPlaces) {
        const int number = static_cast<int>(place.type);
        GameObject& holder = SceneParts::Child(
            kitchen, "Decor " + std::to_string(number) + " " + place.name, place.at);
        SceneParts::Flat(holder, "look", "Decorations-Decor " + std::to_string(number),
                         place.height, place.standing ? up * (place.height / 2) : Vector3::zero());
        holder.SetActive(false);
        decorations.push_back({place.type, holder});
    }
    return decorations;
}

}  // namespace content
