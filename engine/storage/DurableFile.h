#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// File operations that survive a crash or power loss at any moment. Failures come back as a
// false result with a readable reason; nothing here throws.
class DurableFile {
public:
    // NotAFile: something else (a folder, a device) is at the path.
    enum class ReadStatus { Ok, Missing, NotAFile, Failed };

    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string contents;
        std::string error;
    };

    // The whole file. A file that does not exist is Missing, not Failed.
    static ReadResult Read(const std::filesystem::path& path);

    // Replaces the file with `contents` so that, whatever happens, it afterwards holds either
    // the old or the new contents in full: a temporary file beside it is written and synced,
    // renamed over it, and the directory is synced. Missing directories are created.
    static bool Replace(const std::filesystem::path& path, std::string_view contents,
                        std::string& error);

    // Moves the file (or whatever is at `path`) to "<name>.corrupt-<UTC time>", adding "-2",
    // "-3"... when that name is taken; an earlier kept-aside file is never overwritten.
    static bool KeepAside(const std::filesystem::path& path, std::filesystem::path& keptAs,
                          std::string& error);

    // The temporary file Replace writes beside `path`.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

}  // namespace engine
