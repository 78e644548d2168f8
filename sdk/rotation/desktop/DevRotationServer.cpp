#include "sdk/rotation/DevRotationServer.h"

#include <httplib.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "sdk/rotation/RotationTable.h"

namespace sdk {

struct DevRotationServer::Impl {
    std::optional<RotationTable> table;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;

    void Answer(const httplib::Request& request, httplib::Response& response) const {
        const std::string body =
            RotationTable::Answer(table ? &*table : nullptr, [&](const char* key) {
                return request.has_param(key)
                           ? std::optional<std::string>(request.get_param_value(key))
                           : std::nullopt;
            });
        // Plain JSON over the loopback: the server compresses only the content types it
        // knows by their bare names, and at brotli's slowest level that cost most of a large
        // reply's time for no gain here. The client still takes whatever encoding it is sent.
        response.set_content(body, "application/json; charset=utf-8");
    }
};

DevRotationServer::DevRotationServer(const std::filesystem::path& tablePath)
    : impl_(std::make_unique<Impl>()) {
    impl_->table = RotationTable::Load(tablePath);

    Impl& impl = *impl_;
    impl.server.Get(RotationTable::kPath,
                    [&impl](const httplib::Request& request, httplib::Response& response) {
                        impl.Answer(request, response);
                    });
    // One request per connection: an idle kept-alive connection would hold up the shutdown for
    // the whole keep-alive time.
    impl.server.set_keep_alive_max_count(1);
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        impl.port = 0;
        engine::Log::Error("The development rotation service cannot bind a port on 127.0.0.1");
        return;
    }
    impl.thread = std::thread([&impl] {
        impl.server.listen_after_bind();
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
    return impl_->thread.joinable() && !impl_->finished;
}

bool DevRotationServer::tableLoaded() const {
    return impl_->table.has_value();
}

}  // namespace sdk
