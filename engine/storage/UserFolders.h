#pragma once

#include <filesystem>

namespace engine {

// The game's own folder of each kind the user's system keeps for programs.
enum class UserFolderKind {
    Data,    // the profile and the device id
    Config,  // the window's placement
    State,   // the window run's log
};

// "<base>/pancake", the base by the platform's rules; empty when the platform has none.
// Desktop: $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME when absolute (relative values
// are ignored, as the base directory rules ask), else ~/.local/share, ~/.config and
// ~/.local/state under $HOME or the user's home in the password database.
std::filesystem::path UserFolder(UserFolderKind kind);

}  // namespace engine
