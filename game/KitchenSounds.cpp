#include "game/SoundToggle.h"

#include "engine/input/Input.h"
#include "game/Sounds.h"
#include "profile/Storage.h"

using BaseModule::Tools::Storage;

void SoundToggle::Awake() {
    _subscription = Storage::OnSoundEnableChanged.Subscribe([](bool enabled) {
        if (!enabled)
            Sounds::StopAll();
    });
}

void SoundToggle::OnDestroy() {
    _subscription = {};
}

void SoundToggle::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::M))
        Storage::SetSoundsEnabled(!Storage::SoundsEnabled());
}
