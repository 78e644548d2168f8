/*
 * Keeps the assets folder in one static path that starts as a build-time default, and joins
 * relative paths onto it. Locating is separate: it tries the setting, then folders around the
 * executable, and only reports what it found, so the root changes only through SetRoot.
 */
#include "engine/platform/Resources.h"

#include <system_error>
#include <vector>

#include "engine/platform/Settings.h"

#ifndef PANCAKE_ASSETS_DIR
#define PANCAKE_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = PANCAKE_ASSETS_DIR;
    return root;
}

bool IsFolder(const std::filesystem::path& path) {
    // With an error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

const std::filesystem::path& Resources::Root() {
    return RootSlot();
}

void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
}

std::filesystem::path Resources::Path(const std::filesystem::path& relative) {
    return Root() / relative;
}

Resources::Located Resources::Locate(const Settings& settings) {
    std::error_code error;
    // If the link cannot be read the path is empty, and the candidates become relative to the
    // working directory.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return LocateFrom(executable, settings);
}

Resources::Located Resources::LocateFrom(const std::filesystem::path& executable,
                                         const Settings& settings) {
    if (std::string configured = settings.GetString("assetsPath"); !configured.empty()) {
        // A configured folder that is missing ends the search with an error, without falling back
        // to the candidates.
        if (IsFolder(configured))
            return {configured, {}};
        return {std::nullopt,
                "the assets folder " + configured + " (setting assetsPath) is not there"};
    }
    const std::filesystem::path dir = executable.parent_path();
    const std::vector<std::filesystem::path> candidates = {dir / ".." / "share" / "pancake",
                                                           dir / "assets", dir / ".." / "assets"};
    std::string tried;
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate))
            return {candidate.lexically_normal(), {}};
        tried += (tried.empty() ? "" : ", ") + candidate.lexically_normal().string();
    }
    return {std::nullopt,
            "no assets folder found (tried " + tried + "); set assetsPath in the settings"};
}

}  // namespace engine
