#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Settings;

// The game's data files, found by path under one assets folder. Tests read the checkout's
// folder; the runner locates the folder at start and installs it.
class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Root() / relative.
    static std::filesystem::path Path(const std::filesystem::path& relative);

    // The folder a run uses: the "assetsPath" setting when given, else the first folder that
    // exists among <executable>/../share/pancake (installed), <executable>/assets and
    // <executable>/../assets (a build folder inside the checkout). Nullopt with a message naming
    // what was tried when none is there.
    struct Located {
        std::optional<std::filesystem::path> root;
        std::string error;
    };
    static Located Locate(const Settings& settings);
    // Locate's search beside a given executable, for tests.
    static Located LocateFrom(const std::filesystem::path& executable, const Settings& settings);

    Resources() = delete;
};

}  // namespace engine
