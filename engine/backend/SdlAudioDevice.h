#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound effects through SDL_mixer, loaded from <folder>/<clip>.wav (or .ogg) on first use. A
// clip that is missing or broken is reported once and then stays silent. SDL_mixer decodes the
// clips and runs the device; the voices are mixed by our own mixer, which never clips.
class SdlAudioDevice final : public IAudioDevice {
public:
    // Opens the audio device; nullptr with the reason in error when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path folder, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const std::string& clip, bool loop) override;
    void Stop(int voice) override;
    void StopAll() override;

private:
    explicit SdlAudioDevice(std::filesystem::path folder) : folder_(std::move(folder)) {}
    Mix_Chunk* Clip(const std::string& name);
    static void MixInto(void* self, unsigned char* stream, int bytes);

    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>, std::less<>> clips_;
    AudioMixer mixer_;
};

}  // namespace engine
