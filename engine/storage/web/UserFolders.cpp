#include "engine/storage/UserFolders.h"

namespace engine {

// The page mounts its IndexedDB-backed folder here before the game starts; the log needs no
// folder, it goes to the console.
std::filesystem::path UserFolder(UserFolderKind kind) {
    if (kind == UserFolderKind::State)
        return {};
    return std::filesystem::path("/profile/pancake");
}

}  // namespace engine
