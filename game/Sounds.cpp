/*
 * Turns a Sound into a clip name for the audio engine and remembers one looping voice per sound,
 * shared by the whole program.
 */
#include "game/Sounds.h"

#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "profile/Storage.h"

using BaseModule::Tools::Storage;

namespace {

// Indexed by the enum's value, so the order must match Sound: ToppingDrop is 3 and gives
// "topping_drop".
constexpr std::array<std::string_view, 9> kClips = {
    "pour", "sizzle", "flip", "topping_drop", "click", "coins", "glad", "sad", "unlock"};

// The voice of each sound's loop, -1 when it is not looping.
std::array<int, kClips.size()>& Loops() {
    static std::array<int, kClips.size()> loops = [] {
        std::array<int, kClips.size()> all;
        all.fill(-1);
        return all;
    }();
    return loops;
}

int& LoopOf(Sound sound) {
    return Loops()[static_cast<size_t>(sound)];
}

}  // namespace

std::string_view Sounds::ClipName(Sound sound) {
    return kClips[static_cast<size_t>(sound)];
}

void Sounds::Play(Sound sound) {
    if (Storage::SoundsEnabled())
        engine::Audio::Play(std::string(ClipName(sound)));
}

void Sounds::StartLoop(Sound sound) {
    // A negative result from Play leaves the slot idle, so the next call tries again.
    if (LoopOf(sound) < 0 && Storage::SoundsEnabled())
        LoopOf(sound) = engine::Audio::Play(std::string(ClipName(sound)), /*loop=*/true);
}

// Ignores the sound setting, so a loop begun before sounds were turned off can still be ended.
void Sounds::StopLoop(Sound sound) {
    engine::Audio::Stop(LoopOf(sound));
    LoopOf(sound) = -1;
}

void Sounds::StopAll() {
    engine::Audio::StopAll();
    Loops().fill(-1);
}
