#pragma once

// Internal to engine/net: a request on the wire, shared by WebRequest and the platform's
// WebClient. What the wire needs (a curl handle, a fetch) is the platform's Wire.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebResponse.h"

namespace engine {

class WebClient;
class WebRequest;

class WebTransfer {
public:
    struct Wire;

    WebTransfer();
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Sets the transfer up for `request`; false with the reason when it cannot be sent.
    bool Prepare(const WebRequest& request, std::string& error);
    void Fail(std::string error);

    // Runs the request's reply reader (on a thread of its own where the platform has threads);
    // Read() tells when it finished.
    void StartReading();
    bool Read() const;
    // Waits for the reader; afterwards the response is the main thread's again.
    void FinishReading();
    bool HasReader() const;

    Wire& wire() const { return *wire_; }

    WebClient* client = nullptr;  // set while the client drives it (the reader included)
    Routine::Handle waiter;
    bool done = false;
    WebResponse response;

private:
    std::unique_ptr<Wire> wire_;
};

// Every client alive, each of its own world; a client adds itself and takes itself off.
std::vector<WebClient*>& WebClients();

// A header the wire format cannot carry would otherwise smuggle extra headers into the
// request: false with the reason for a name that is not a token or a value with a line break.
bool CheckRequestHeader(const std::string& name, const std::string& value, std::string& error);

}  // namespace engine
