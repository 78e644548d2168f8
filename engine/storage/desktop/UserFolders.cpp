/*
 * Builds the path from the environment first and the home directory second, creating nothing on
 * disk.
 */
#include "engine/storage/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path HomeDirectory() {
    // An empty HOME counts as unset, so the password database still gets its turn.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

fs::path UserFolder(UserFolderKind kind) {
    struct Rule {
        const char* variable;
        fs::path underHome;
    };
    const Rule rule = kind == UserFolderKind::Data     ? Rule{"XDG_DATA_HOME", ".local/share"}
                      : kind == UserFolderKind::Config ? Rule{"XDG_CONFIG_HOME", ".config"}
                                                       : Rule{"XDG_STATE_HOME", ".local/state"};
    // XDG_DATA_HOME=/data gives /data/pancake; an empty value is not absolute either and falls
    // through to the home folder.
    if (const char* base = std::getenv(rule.variable); base && fs::path(base).is_absolute())
        return fs::path(base) / "pancake";
    if (fs::path home = HomeDirectory(); !home.empty())
        return home / rule.underHome / "pancake";
    return {};
}

}  // namespace engine
