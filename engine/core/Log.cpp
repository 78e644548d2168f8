/*
 * Passes each message to the registered sinks in the order they were added; with none registered
 * it goes nowhere.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Built on first use, so code that runs during static initialization can already register a sink.
std::vector<ILogSink*>& Sinks() {
    static std::vector<ILogSink*> sinks;
    return sinks;
}
}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // A copy, so a sink may unregister itself while being written to.
    std::vector<ILogSink*> sinks = Sinks();
    for (ILogSink* sink : sinks)
        sink->Write(level, message);
}

void Log::AddSink(ILogSink& sink) {
    // Keeps only the address; a sink added twice receives each message twice.
    Sinks().push_back(&sink);
}

void Log::RemoveSink(ILogSink& sink) {
    auto& sinks = Sinks();
    // Drops every entry for this sink, so one call undoes repeated adds and an unknown sink
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

}  // namespace engine
