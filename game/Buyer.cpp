/*
 * Plays a sound and fires the matching animator trigger for each reaction; the sound plays even
 * when no animator was found.
 */
#include "game/Buyer.h"

#include "engine/core/GameObject.h"
#include "game/Sounds.h"

void Buyer::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void Buyer::Glad() {
    Sounds::Play(Sound::Glad);
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger("win");
}

void Buyer::Sad() {
    Sounds::Play(Sound::Sad);
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger("sad");
}
