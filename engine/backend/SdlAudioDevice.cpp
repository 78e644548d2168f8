#include "engine/backend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SoundClipFile.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kVoices = 16;
}

void SdlAudioDevice::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path folder,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(folder)));
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second.get();
    Mix_Chunk* chunk = nullptr;
    SoundClipFile::Read file = SoundClipFile::Find(folder_, name);
    if (!file.ok()) {
        Log::Warning(file.error);
    } else {
        // SDL_mixer decodes into its own buffer, so the file's bytes go with this scope.
        chunk = Mix_LoadWAV_RW(
            SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
        if (!chunk)
            Log::Warning(
                Format("Sound {0} cannot be read: {1}", file.path.string(), Mix_GetError()));
    }
    // A clip that failed stays null, so it is reported once.
    return clips_.emplace(name, chunk).first->second.get();
}

int SdlAudioDevice::Play(const std::string& clip, bool loop) {
    Mix_Chunk* chunk = Clip(clip);
    return chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
}

void SdlAudioDevice::Stop(int voice) {
    Mix_HaltChannel(voice);
}

void SdlAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
}

}  // namespace engine
