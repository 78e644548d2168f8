#include "engine/net/WebClient.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/net/web/FetchTransfer.h"
#include "engine/net/web/InPageService.h"

namespace engine {

namespace {

std::vector<std::pair<std::string, InPageAnswer>>& Served() {
    static std::vector<std::pair<std::string, InPageAnswer>> served;
    return served;
}

}  // namespace

void ServeInPage(const std::string& base, InPageAnswer answer) {
    auto& served = Served();
    std::erase_if(served, [&](const auto& entry) { return entry.first == base; });
    if (answer)
        served.emplace_back(base, std::move(answer));
}

const InPageAnswer* InPageHandler(const std::string& url) {
    for (const auto& [base, answer] : Served())
        if (url.rfind(base, 0) == 0 && (url.size() == base.size() || url[base.size()] == '/'))
            return &answer;
    return nullptr;
}

struct WebClient::Impl {
    std::vector<WebTransfer*> inFlight;
};

WebClient::WebClient(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    if (Of(world))
        throw std::logic_error("this world already has a web client");
    WebClients().push_back(this);
    world_.AddSystem(*this);
}

WebClient::~WebClient() {
    world_.RemoveSystem(*this);
    auto& clients = WebClients();
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    for (WebTransfer* transfer : std::exchange(impl_->inFlight, {})) {
        if (WebTransfer::Wire& wire = transfer->wire(); wire.fetch)
            CloseFetch(std::exchange(wire.fetch, nullptr));
        transfer->client = nullptr;
        transfer->Fail("the web client was shut down");
        world_.scheduler().ResumeSoon(transfer->waiter);
    }
}

size_t WebClient::InFlightCount() const {
    return impl_->inFlight.size();
}

// The browser checks certificates itself, against its own authorities.
bool WebClient::Start(WebTransfer& transfer, std::string& error) {
    WebTransfer::Wire& wire = transfer.wire();
    if (const InPageAnswer* answer = InPageHandler(wire.url)) {
        wire.inPageReply = (*answer)(wire.url);
        wire.finished = true;
    } else if (wire.fetch = emscripten_fetch(&wire.attributes, wire.url.c_str()); !wire.fetch) {
        error = "the browser refused the request";
        return false;
    }
    transfer.client = this;
    impl_->inFlight.push_back(&transfer);
    return true;
}

void WebClient::Cancel(WebTransfer& transfer) {
    std::erase(impl_->inFlight, &transfer);
    if (WebTransfer::Wire& wire = transfer.wire(); wire.fetch)
        CloseFetch(std::exchange(wire.fetch, nullptr));
    transfer.client = nullptr;
}

// One thread: a reply's reader runs in PollInput as the reply is taken, and only the browser
// moves a fetch on, so neither has anything left to do here.
void WebClient::FinishReading(bool) {}

void WebClient::Perform() {}

// A page cannot wait inside a frame: replies land in the first frame after they arrived, so
// waitForReplies has no effect here.
void WebClient::PollInput() {
    std::erase_if(impl_->inFlight, [&](WebTransfer* transfer) {
        if (!transfer->wire().finished)
            return false;
        CompleteTransfer(*transfer);
        if (transfer->HasReader())
            transfer->StartReading();
        transfer->client = nullptr;
        world_.scheduler().ResumeSoon(transfer->waiter);
        return true;
    });
}

}  // namespace engine
