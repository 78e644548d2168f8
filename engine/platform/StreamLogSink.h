#pragma once

#include <ostream>

#include "engine/core/Log.h"

namespace engine {

// Writes each log line as "[level] text" and flushes it, so a crash loses nothing.
class StreamLogSink : public ILogSink {
public:
    explicit StreamLogSink(std::ostream& out) : out_(out) {}
    void Write(LogLevel level, std::string_view message) override {
        out_ << '[' << ToString(level) << "] " << message << '\n' << std::flush;
    }

private:
    std::ostream& out_;
};

}  // namespace engine
