#include "engine/storage/PreferencesFrameSave.h"

#include "engine/storage/PlayerPrefs.h"

namespace engine {

PreferencesFrameSave::PreferencesFrameSave(World& world) : world_(world) {
    world_.AddSystem(*this);
}

PreferencesFrameSave::~PreferencesFrameSave() {
    world_.RemoveSystem(*this);
}

void PreferencesFrameSave::EndFrame() {
    // A failed save is in the log; the values stay in memory for the next frame to try again.
    PlayerPrefs::SaveChanges();
}

}  // namespace engine
