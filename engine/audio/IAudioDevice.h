#pragma once

#include <string>

namespace engine {

// Where sound effects go. The desktop build plays them through SDL_mixer; tests install a
// device that notes what was asked for.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Starts the named effect (a file name under sounds/ without its extension), once or
    // looping; returns a voice for Stop, or -1 when it cannot be played.
    virtual int Play(const std::string& clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine
