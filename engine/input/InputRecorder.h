#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputScriptEvent.h"

namespace engine {

// Writes every input event of a session, as the backend feeds it, to an input script with frame
// numbers, so that --input of the file plays the session again. Records while it lives.
class InputRecorder {
public:
    // Empties the file; ok() is false when it cannot be written.
    InputRecorder(const World& world, const std::string& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return ok_; }

    // The script line of an event that happened in that frame.
    static std::string Line(const InputScriptEvent& event, std::int64_t frame);

private:
    const World& world_;
    std::ofstream out_;
    bool ok_ = false;
};

}  // namespace engine
