#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The customer of a level, who reacts to the order.
class Buyer : public engine::Behaviour {
public:
    Buyer() = default;
    Buyer(const Buyer&) = default;

    void Glad();
    void Sad();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
};
