/*
 * Adds itself to the engine log when constructed and removes itself when destroyed, storing each
 * message in `lines` for tests to query.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Records every log line written while it is alive.
class LogCapture : public engine::ILogSink {
public:
    LogCapture() { engine::Log::AddSink(*this); }
    ~LogCapture() override { engine::Log::RemoveSink(*this); }
    // An implicit copy would skip AddSink, yet its destructor would still call RemoveSink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(engine::LogLevel level, std::string_view message) override {
        // The view is copied into a string, because its characters need not outlive the call.
        lines.push_back({level, std::string(message)});
    }

    bool Contains(engine::LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::string> Texts() const;
    void Clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

}  // namespace testing_support
