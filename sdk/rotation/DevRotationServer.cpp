/*
 * Serves rotation replies over loopback HTTP from a JSON table read once, in the constructor. Each
 * placement's blocks are rendered there into a complete reply text, so a request costs a parameter
 * check and a map lookup. The table is filled before the server thread starts and stays unchanged
 * afterwards, which is why handlers read it without a lock. The destructor stops the server and
 * joins the thread before their shared state is freed.
 */
#include "sdk/rotation/DevRotationServer.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"

namespace sdk {

namespace {

using nlohmann::json;

constexpr const char* kRotationPath = "/api/v1/sdk/rotation";
constexpr const char* kRequiredKeys[] = {"token", "user_id", "app_id", "version_app",
                                         "placement_id"};

// The whole text must be a decimal int32: "74838" gives 74838, while "", "74838x" and "+5" give
// nothing, as does "2147483648", which overflows. A leading minus is accepted.
std::optional<int32_t> ParsePlacement(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

std::string Reply(int ret, const std::string& error, const json& data) {
    return json{{"ret", ret}, {"error", error}, {"data", data}}.dump();
}

// The replies, rendered once: the server thread only reads them.
using Table = std::map<int32_t, std::string>;

// All or nothing: one bad key or block list rejects the whole table. `error` is worded as the end
// of a sentence, since the constructor logs it right after the path.
std::optional<Table> LoadTable(const std::filesystem::path& path, std::string& error) {
    engine::FileReader::Result read = engine::FileReader::Read(path);
    if (!read.ok()) {
        error = "cannot be read: " + read.reason;
        return std::nullopt;
    }
    json parsed = engine::JsonText::Parse(read.contents);
    if (parsed.is_discarded()) {
        error = "is not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "must be a JSON object of placement ids";
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, blocks] : parsed.items()) {
        std::optional<int32_t> placement = ParsePlacement(key);
        if (!placement) {
            error = engine::Format("has a key \"{0}\" that is not a placement id", key);
            return std::nullopt;
        }
        // For a value that is not an array the flag starts false, and && keeps it so whatever the
        // loop meets. An empty array passes and gets the same reply as an unlisted placement.
        bool listOfObjects = blocks.is_array();
        for (const json& block : blocks)
            listOfObjects = listOfObjects && block.is_object();
        if (!listOfObjects) {
            error = engine::Format("placement {0} must list its blocks as objects", key);
            return std::nullopt;
        }
        table[*placement] = Reply(1, "", blocks);
    }
    return table;
}

}  // namespace

struct DevRotationServer::Impl {
    std::optional<Table> table;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;

    void Answer(const httplib::Request& request, httplib::Response& response) const {
        std::string body;
        if (!table) {
            body = Reply(0, "the rotation table is not loaded", json::array());
        } else {
            // An empty body means no verdict yet, as Reply never returns an empty text. The first
            // missing key in array order is therefore the one reported: a query lacking both
            // user_id and app_id is told about user_id. Only presence counts here, so an empty
            // placement_id gets past this loop and fails the number check below.
            for (const char* key : kRequiredKeys)
                if (body.empty() && !request.has_param(key))
                    body = Reply(0, engine::Format("the query has no {0}", key), json::array());
            if (body.empty()) {
                std::optional<int32_t> placement =
                    ParsePlacement(request.get_param_value("placement_id"));
                if (!placement) {
                    body = Reply(0, "placement_id is not a number", json::array());
                } else if (auto it = table->find(*placement); it != table->end()) {
                    body = it->second;
                } else {
                    body = Reply(1, "", json::array());
                }
            }
        }
        // Plain JSON over the loopback: the server compresses only the content types it
        // knows by their bare names, and at brotli's slowest level that cost most of a large
        // reply's time for no gain here. The client still takes whatever encoding it is sent.
        response.set_content(body, "application/json; charset=utf-8");
    }
};

DevRotationServer::DevRotationServer(const std::filesystem::path& tablePath)
    : impl_(std::make_unique<Impl>()) {
    std::string error;
    impl_->table = LoadTable(tablePath, error);
    if (!impl_->table)
        engine::Log::Error(
            engine::Format("The development rotation table {0} {1}", tablePath.string(), error));

    // The handler and the thread refer to the Impl, not to this object. It sits on the heap and
    // outlives both, because the destructor joins before impl_ is released.
    Impl& impl = *impl_;
    impl.server.Get(kRotationPath,
                    [&impl](const httplib::Request& request, httplib::Response& response) {
                        impl.Answer(request, response);
                    });
    // One request per connection: an idle kept-alive connection would hold up the shutdown for
    // the whole keep-alive time.
    impl.server.set_keep_alive_max_count(1);
    // Bound here and not on the thread, so the port is known when the constructor returns. A
    // failed bind leaves port 0 and no thread, the state that BaseUrl(), running() and the
    // destructor test for.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        impl.port = 0;
        engine::Log::Error("The development rotation service cannot bind a port on 127.0.0.1");
        return;
    }
    impl.thread = std::thread([&impl] {
        impl.server.listen_after_bind();
        // Set however listening ended, because the destructor loops until it sees this flag.
        impl.finished = true;
    });
    engine::Log::Info("Development rotation service at " + BaseUrl());
}

DevRotationServer::~DevRotationServer() {
    if (!impl_->thread.joinable())
        return;
    // stop() does nothing until the thread has begun listening, so it is repeated.
    while (!impl_->finished) {
        impl_->server.stop();
        std::this_thread::yield();
    }
    impl_->thread.join();
}

std::filesystem::path DevRotationServer::DefaultTablePath() {
    return std::filesystem::path("assets") / "rotation" / "rotation.json";
}

std::string DevRotationServer::BaseUrl() const {
    return impl_->port > 0 ? "http://127.0.0.1:" + std::to_string(impl_->port) : std::string();
}

int DevRotationServer::port() const {
    return impl_->port;
}

bool DevRotationServer::running() const {
    // Already true once the thread is started, even if it has yet to begin listening.
    return impl_->thread.joinable() && !impl_->finished;
}

bool DevRotationServer::tableLoaded() const {
    return impl_->table.has_value();
}

}  // namespace sdk
