#include "engine/storage/UserFolders.h"

namespace engine {

// The page mounts its IndexedDB-backed folder at /profile before the game starts. A page has
// no window to place and logs to the console, so it has no config or state folder.
std::filesystem::path UserFolder(UserFolderKind kind) {
    if (kind != UserFolderKind::Data)
        return {};
    return std::filesystem::path("/profile/pancake");
}

}  // namespace engine
