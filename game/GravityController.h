#pragma once

#include "engine/core/Behaviour.h"

// A marker in the kitchen scene; it has no behaviour of its own.
class GravityController : public engine::Behaviour {
public:
    GravityController() = default;
    GravityController(const GravityController&) = default;
};
