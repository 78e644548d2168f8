/*
 * Ties the sound setting, button clicks and the M key to the sound effects; both subscriptions
 * last from Awake to OnDestroy.
 */
#include "game/KitchenSounds.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/Sounds.h"
#include "profile/Storage.h"

using BaseModule::Tools::Storage;

void KitchenSounds::Awake() {
    // Switching sounds back on restarts nothing here.
    _setting = Storage::OnSoundEnableChanged.Subscribe([](bool enabled) {
        if (!enabled)
            Sounds::StopAll();
    });
    _clicks = engine::Button::onAnyClick.Subscribe([] { Sounds::Play(Sound::Click); });
}

void KitchenSounds::OnDestroy() {
    _setting = {};
    _clicks = {};
}

void KitchenSounds::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::M))
        Storage::SetSoundsEnabled(!Storage::SoundsEnabled());
}
