#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"

namespace engine {

class WebTransfer;

// Drives the web requests of one world on libcurl's multi interface, on the main thread: each
// frame's input phase lets curl move every transfer as far as it can without waiting, and each
// finished request resumes its routine in that frame's routine phase (a request with a reply
// reader, once the reader's thread has finished).
//
// The application (or test) makes one client per world, after the world and destroyed before
// it:
//
//     engine::World world;
//     engine::WebClient web(world);
//
// It adds itself to the world's frame systems and is what WebRequest finds through Current().
// Requests still in flight when the client goes end as transport failures.
class WebClient final : public IFrameSystem {
public:
    explicit WebClient(World& world);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client of the current world, or null.
    static WebClient* Current();
    static WebClient* Of(const World& world);

    World& world() const { return world_; }
    size_t InFlightCount() const;

    // Headless runs: each frame's input phase waits until every request in flight has finished
    // (each bounded by its own time-out), so a reply lands in the frame after its request on a
    // fast machine and a slow one alike.
    void SetWaitForReplies(bool wait) { waitForReplies_ = wait; }

    // Servers are trusted when an authority in this PEM file signed their certificate, in
    // place of the system's authorities; empty (the default) goes back to the system's. The
    // host name is checked either way. For requests sent from now on.
    void SetCertificateAuthorities(std::filesystem::path pemFile) {
        authorities_ = std::move(pemFile);
    }
    bool waitForReplies() const { return waitForReplies_; }

    void PollInput() override;

private:
    // Lets curl move the transfers on and hands out the finished ones.
    void Perform();
    // Resumes the routines whose reply readers have finished; with `wait`, all of them.
    void FinishReading(bool wait);
    friend class WebRequest;

    // Puts the transfer on the wire; false with the reason when curl refuses it.
    bool Start(WebTransfer& transfer, std::string& error);
    // Takes an unfinished transfer off the wire; its routine is not resumed.
    void Cancel(WebTransfer& transfer);

    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
    bool waitForReplies_ = false;
    std::filesystem::path authorities_;
};

}  // namespace engine
