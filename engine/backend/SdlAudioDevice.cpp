#include "engine/backend/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/SoundClipFile.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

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
    // Nothing plays on SDL_mixer's own channels, which add up without headroom.
    Mix_AllocateChannels(0);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(folder)));
    Mix_HookMusic(&SdlAudioDevice::MixInto, device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Unhooked under the device's lock: no mix runs after this, so the clips can go.
    Mix_HookMusic(nullptr, nullptr);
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

void SdlAudioDevice::MixInto(void* self, unsigned char* stream, int bytes) {
    // The device was opened for 16-bit samples, which SDL_mixer keeps.
    static_cast<SdlAudioDevice*>(self)->mixer_.Mix(
        {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

int SdlAudioDevice::Play(const std::string& clip, bool loop) {
    const Mix_Chunk* chunk = Clip(clip);
    if (!chunk)
        return -1;
    return mixer_.Play({reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 2}, loop);
}

void SdlAudioDevice::Stop(int voice) {
    mixer_.Stop(voice);
}

void SdlAudioDevice::StopAll() {
    mixer_.StopAll();
}

}  // namespace engine
