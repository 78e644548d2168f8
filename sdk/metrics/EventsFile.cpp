/*
 * Opens the file once for appending, then writes a line per Append until the first failure, which
 * Fail logs and which turns later calls into no-ops.
 */
#include "sdk/metrics/EventsFile.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

EventsFile::EventsFile(std::string owner, std::string path)
    : owner_(std::move(owner)), path_(std::move(path)) {
    if (path_.empty())
        return;
    out_.open(path_, std::ios::out | std::ios::app);
    if (!out_)
        Fail("cannot open");
}

void EventsFile::Append(const nlohmann::json& line) {
    if (!writing())
        return;
    // Event names come from game code; a stray byte must not cost the line.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing pushes buffered text out now, so a write error shows in the stream state tested
    // next.
    out_.flush();
    if (!out_)
        Fail("cannot write");
}

void EventsFile::Fail(std::string_view what) {
    if (failed_)
        return;
    failed_ = true;
    engine::Log::Error(engine::Format("{0} SDK {1} the events file {2}", owner_, what, path_));
}

}  // namespace sdk
