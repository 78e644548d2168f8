#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// File operations that survive a crash or power loss at any moment. Failures come back as a
// false result with a readable reason; nothing here throws.
class DurableFile {
public:
    // Reading goes through FileReader, which refuses what is not a regular file.

    // Replaces the file with `contents` so that, whatever happens, it afterwards holds either
    // the old or the new contents in full: a temporary file beside it is written and synced,
    // renamed over it, and the directory is synced. Missing directories are created. Each call
    // has a temporary file of its own ("<name>.tmp-XXXXXX"), so two writers never rename each
    // other's half-written file; the new file is readable by its owner only.
    static bool Replace(const std::filesystem::path& path, std::string_view contents,
                        std::string& error);

    // Creates the missing directories and syncs each new one's parent, so the new entries are
    // as durable as a file that will be put in them.
    static bool MakeDirectories(const std::filesystem::path& directory, std::string& error);

    // Moves the file (or whatever is at `path`) to "<name>.corrupt-<UTC time>", adding "-2",
    // "-3"... when that name is taken; an earlier kept-aside file is never overwritten.
    static bool KeepAside(const std::filesystem::path& path, std::filesystem::path& keptAs,
                          std::string& error);

    // Whether `candidate` is named as one of the temporary files Replace writes for `path`.
    static bool IsTemporaryOf(const std::filesystem::path& path,
                              const std::filesystem::path& candidate);
    // Deletes the temporary files a killed writer left beside `path`. Only for a caller that
    // knows no other writer is at work (it holds the profile's lock).
    static void RemoveStaleTemporaries(const std::filesystem::path& path);

    // How many Replace calls have completed in this process: each cost two syncs and a rename,
    // so tests and benchmarks count saves with it.
    static uint64_t Replacements();
};

}  // namespace engine
