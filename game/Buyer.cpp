#include "game/Buyer.h"

#include "engine/core/GameObject.h"

void Buyer::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void Buyer::Glad() {
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger("win");
}

void Buyer::Sad() {
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger("sad");
}
