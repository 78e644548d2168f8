#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Makes ready a file the run writes (a log, a recording, an events file) without trusting what
// is at the path: a FIFO with no reader must not hang the start, and a device must not take
// the run's output. The path is opened without blocking and accepted when it is a regular file
// (created when missing, then emptied), the null device, or a terminal where that is allowed.
class OutputFile {
public:
    enum class Terminal { Refused, Allowed };

    // Empty when the file is ready to be written, else why not: "it is a FIFO, not a regular
    // file", "Permission denied".
    static std::string Prepare(const std::filesystem::path& path,
                               Terminal terminal = Terminal::Refused);

    OutputFile() = delete;
};

}  // namespace engine
