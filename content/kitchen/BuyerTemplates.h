#pragma once

#include <vector>

#include "content/SceneAssets.h"
#include "engine/core/Ref.h"
#include "game/Buyer.h"

namespace content {

// The four customers (pigtails, cap and beard, grandma, the beanie kid), each a stage flat of
// its sprite with its glad and sad faces beside it, shown in turn by the buyer machine.
class BuyerTemplates {
public:
    BuyerTemplates() = delete;

    // Where a buyer stands (the buyer container) and where the head shows.
    static constexpr engine::Vector3 kStand{0.0f, 0.0f, 2.4f};
    static constexpr engine::Vector3 kHead{0.0f, 1.2f, 0.0f};
    static constexpr float kHeight = 2.0f;
    static constexpr int kCount = 4;

    static std::vector<engine::Ref<Buyer>> Make(SceneAssets& assets);
};

}  // namespace content
