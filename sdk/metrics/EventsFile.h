#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

// Where the simulated SDKs leave what they were asked to send: one JSON object a line, each
// line flushed as it is written, so a run that stops early still shows every event. The file
// is opened for appending, so several SDKs can share one path and their lines keep the order
// of the calls. An empty path writes nothing. A file that cannot be opened or written is
// reported once in the log and then ignored: analytics must never stop the game.
class EventsFile {
public:
    // `owner` names the SDK in the error line.
    EventsFile(std::string owner, std::string path);

    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    void Append(const nlohmann::json& line);

    const std::string& path() const { return path_; }
    // Lines are being written (a path was given and the file is usable).
    bool writing() const { return out_.is_open() && !failed_; }

private:
    void Fail(std::string_view what);

    std::string owner_;
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace sdk
