#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sdk {

// A stand-in for the ad-rotation service in development and headless runs, when no service
// address is configured. It serves "/api/v1/sdk/rotation" on 127.0.0.1 at a free port from its
// own thread, answering each placement with its blocks from a JSON table:
//
//     { "74838": [ {"id": 1, "provider_id": 24,
//                   "attributes": {"type": "rewarded", "block_id": "dev-rewarded-74838"}} ] }
//
// A placement missing from the table has no blocks ("ret" 1, empty "data"). A table that is
// missing or invalid is reported in the log, and every request is answered with "ret" 0.
// The server stops and its thread is joined when the object is destroyed.
class DevRotationServer {
public:
    explicit DevRotationServer(const std::filesystem::path& tablePath = DefaultTablePath());
    ~DevRotationServer();
    DevRotationServer(const DevRotationServer&) = delete;
    DevRotationServer& operator=(const DevRotationServer&) = delete;

    // "assets/rotation/rotation.json" under the working directory.
    static std::filesystem::path DefaultTablePath();

    // "http://127.0.0.1:<port>"; empty when no port could be bound.
    std::string BaseUrl() const;
    int port() const;
    bool running() const;
    bool tableLoaded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdk
