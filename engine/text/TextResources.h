#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Text assets by path under the assets folder (Resources::Root()), as
// "Localization/localizedText_en": the path names the file without its extension (".json",
// ".txt", or none). Main thread only; nothing here throws or logs.
class TextResources {
public:
    // Missing: no such file. Unreadable: found but not read (not a regular file, too large,
    // no permission).
    enum class Status { Ok, Missing, Unreadable };
    struct LoadResult {
        Status status = Status::Missing;
        std::string text;
        // The file that was found, or the path asked for when none was.
        std::filesystem::path file;
        std::string error;
    };

    // A path that would leave the assets folder ("..", absolute) is Missing.
    static LoadResult Load(std::string_view path);
};

}  // namespace engine
