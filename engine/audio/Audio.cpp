/*
 * Forwards sound calls to one process-wide device, which a Scope swaps for its lifetime.
 */
#include "engine/audio/Audio.h"

namespace engine {

std::shared_ptr<IAudioDevice>& Audio::Installed() {
    static std::shared_ptr<IAudioDevice> device;
    return device;
}

int Audio::Play(const std::string& clip, bool loop) {
    return Installed() ? Installed()->Play(clip, loop) : -1;
}

void Audio::Stop(int voice) {
    if (Installed() && voice >= 0)
        Installed()->Stop(voice);
}

void Audio::StopAll() {
    if (Installed())
        Installed()->StopAll();
}

// Nested scopes must end in reverse order, or the wrong device is put back.
Audio::Scope::Scope(std::shared_ptr<IAudioDevice> device) : previous_(std::move(Installed())) {
    Installed() = std::move(device);
}

Audio::Scope::~Scope() {
    Installed() = std::move(previous_);
}

}  // namespace engine
