#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The bytes of a sound effect, <folder>/<clip>.wav or else .ogg, read through the checked file
// reader: a clip replaced by a FIFO, a device or a link loop is refused at once with the
// reason, and the effect stays silent.
class SoundClipFile {
public:
    struct Read {
        std::filesystem::path path;  // the file found, when one was
        std::string bytes;           // the whole file when read
        // Empty when read, else a warning naming the clip or its file: "Sound \"pour\" has no
        // file in assets/sounds", "Sound assets/sounds/pour.wav cannot be read: it is a FIFO,
        // not a regular file".
        std::string error;

        bool ok() const { return error.empty(); }
    };

    static Read Find(const std::filesystem::path& folder, const std::string& clip);

    SoundClipFile() = delete;
};

}  // namespace engine
