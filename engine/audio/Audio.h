#pragma once

#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// The sound effects of the process, played on the installed device; with none installed
// (most tests) every call is silent.
class Audio {
public:
    static int Play(const std::string& clip, bool loop = false);
    static void Stop(int voice);
    static void StopAll();

    // Installs a device for its lifetime and puts the previous one back after.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<IAudioDevice> device);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<IAudioDevice> previous_;
    };

    Audio() = delete;

private:
    static std::shared_ptr<IAudioDevice>& Installed();
};

}  // namespace engine
