#pragma once

namespace engine {

enum class ForceMode2D {
    // A continuous force, gathered until the next physics step and applied during it.
    Force = 0,
    // A change of momentum that takes effect at once.
    Impulse = 1,
};

}  // namespace engine
