#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/SdlWindow.h"

namespace engine::backend {

// Where the window was and whether it filled the screen, kept between runs in a small JSON
// file in the user's config folder.
struct WindowPlacement {
    WindowGeometry geometry;
    bool fullscreen = false;

    // window.json in the user's config folder (UserFolder): $XDG_CONFIG_HOME/pancake, else
    // ~/.config/pancake; empty when the platform has no such folder.
    static std::filesystem::path DefaultPath();
    // Nothing when there is no file yet; a damaged file or implausible sizes are reported as
    // a warning and read as nothing, so the window opens at its default place.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& path);
    // Written atomically; false, with the reason in `error`, when it cannot be.
    bool Save(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace engine::backend
