#include "engine/storage/DurableCalls.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace engine::durable {

namespace fs = std::filesystem;

// The page's files live in memory; what lasts is the copy in IndexedDB that Replaced asks for.
bool SyncDirectory(const fs::path&, std::string&) {
    return true;
}

// One thread and one tab on the files (the profile lock), so a check before the rename
// cannot race.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void Replaced(const fs::path&) {
    // The page's script copies the folder into IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.saveProfile)
            Module.saveProfile();
    });
}

}  // namespace engine::durable
