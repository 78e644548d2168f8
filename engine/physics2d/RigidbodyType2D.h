#pragma once

namespace engine {

// How a 2D body takes part in the simulation.
enum class RigidbodyType2D {
    // Moved by forces, gravity and contacts.
    Dynamic = 0,
    // Moved only by its velocity; pushes dynamic bodies but is not pushed.
    Kinematic = 1,
    // Never moves.
    Static = 2,
};

}  // namespace engine
