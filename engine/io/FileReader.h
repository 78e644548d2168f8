#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a file that comes from outside the game (a setting, a script, a profile) without
// trusting what is at the path: a FIFO with no writer must not hang the game and /dev/zero must
// not fill the memory. The file is opened without blocking and refused unless it is a regular
// file, and at most `maxSize` bytes are read. Nothing here throws or logs.
class FileReader {
public:
    // Far past any file the game reads.
    static constexpr size_t kMaxSize = 16 * 1024 * 1024;

    // Missing: nothing at the path (or a folder on the way is a file). NotAFile: a folder, FIFO,
    // device or socket. TooLarge: over the cap. Failed: any other reason (permission, I/O).
    enum class Status { Ok, Missing, NotAFile, TooLarge, Failed };

    struct Result {
        Status status = Status::Failed;
        std::string contents;  // the whole file when Ok, else empty
        // Why it was not read, to follow the caller's words about the file: "it is a FIFO,
        // not a regular file", "Permission denied", "it is larger than 16 MiB, the most read
        // from one file".
        std::string reason;
        int errorNumber = 0;  // the errno behind Missing or Failed

        bool ok() const { return status == Status::Ok; }
    };

    static Result Read(const std::filesystem::path& path, size_t maxSize = kMaxSize);

    // "16 MiB", "512 KiB", "100 bytes".
    static std::string DescribeSize(size_t bytes);
};

}  // namespace engine
