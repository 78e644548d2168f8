/*
 * Runs a world's transfers on one curl multi handle. Start puts a transfer on the wire, and
 * PollInput lets curl work and collects what has finished. A finished transfer either has its
 * routine resumed at once or first goes to the reading list until its reader thread ends.
 * Transfers belong to their requests; the client holds raw pointers, which Cancel must remove
 * before a request frees its transfer.
 */
#include "engine/net/WebClient.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/desktop/CurlTransfer.h"

namespace engine {

namespace {

// curl_global_init is wanted once per process, while there may be several clients, one per world.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
            Log::Error(Format("Web requests are unavailable: {0}", curl_easy_strerror(code)));
    });
}

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

// A transfer the client drives is in one of these two collections, first inFlight and then, if it
// has a reader, reading. The map is keyed by easy handle because that is what curl's completion
// messages carry.
struct WebClient::Impl {
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::unordered_map<CURL*, WebTransfer*> inFlight;
    // Off the wire, their reply readers still at work.
    std::vector<WebTransfer*> reading;
    bool reportedMultiError = false;
};

WebClient::WebClient(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // Thrown before this client joins the list or the world's systems, so nothing has to be
    // undone.
    if (Of(world))
        throw std::logic_error("this world already has a web client");
    InitCurlOnce();
    impl_->multi.reset(curl_multi_init());
    WebClients().push_back(this);
    world_.AddSystem(*this);
}

WebClient::~WebClient() {
    world_.RemoveSystem(*this);
    auto& clients = WebClients();
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    // A waiting routine must not hang for good: it resumes with a failure (unless it is
    // stopped before the next routine phase).
    for (auto& [easy, transfer] : std::exchange(impl_->inFlight, {})) {
        // Easy handles must leave the multi handle before it is cleaned up, which happens when
        // impl_ is destroyed after this body.
        curl_multi_remove_handle(impl_->multi.get(), easy);
        transfer->client = nullptr;
        transfer->Fail("the web client was shut down");
        world_.scheduler().ResumeSoon(transfer->waiter);
    }
    // These replies have already arrived, so their routines resume with the response as the reader
    // left it, not with a failure. This blocks until the last reader returns.
    FinishReading(/*wait=*/true);
}

size_t WebClient::InFlightCount() const {
    return impl_->inFlight.size() + impl_->reading.size();
}

bool WebClient::Start(WebTransfer& transfer, std::string& error) {
    if (!impl_->multi) {
        error = "web requests are unavailable";
        return false;
    }
    if (!authorities_.empty())
        curl_easy_setopt(transfer.wire().easy.get(), CURLOPT_CAINFO, authorities_.c_str());
    if (CURLMcode code = curl_multi_add_handle(impl_->multi.get(), transfer.wire().easy.get());
        code != CURLM_OK) {
        error = curl_multi_strerror(code);
        return false;
    }
    // Set only after curl has accepted the handle, so a refused transfer never counts as in flight
    // and its request will not try to cancel it.
    transfer.client = this;
    impl_->inFlight.emplace(transfer.wire().easy.get(), &transfer);
    return true;
}

void WebClient::Cancel(WebTransfer& transfer) {
    // The transfer may be on the wire or with its reader; whichever collection does not hold it is
    // left alone.
    if (impl_->inFlight.erase(transfer.wire().easy.get()) > 0)
        curl_multi_remove_handle(impl_->multi.get(), transfer.wire().easy.get());
    auto& reading = impl_->reading;
    if (auto it = std::find(reading.begin(), reading.end(), &transfer); it != reading.end()) {
        reading.erase(it);
        // Joins the reader thread, so this blocks until the reader returns. The thread writes to
        // the transfer's response, which the caller is about to free.
        transfer.FinishReading();
    }
    transfer.client = nullptr;
}

void WebClient::FinishReading(bool wait) {
    std::erase_if(impl_->reading, [&](WebTransfer* transfer) {
        if (!wait && !transfer->Read())
            return false;
        // Without `wait` this join is short: the thread has already set its flag, which is the
        // last thing it does.
        transfer->FinishReading();
        transfer->client = nullptr;
        world_.scheduler().ResumeSoon(transfer->waiter);
        return true;
    });
}

void WebClient::PollInput() {
    if (!impl_->inFlight.empty())
        Perform();
    // Waiting, every reader started this frame finishes in it too, as the replies did.
    if (!impl_->reading.empty())
        FinishReading(waitForReplies_);
}

void WebClient::Perform() {
    CURLM* multi = impl_->multi.get();
    int running = 0;
    for (;;) {
        // Without waiting, one pass per frame is enough. With it, the loop goes on until no
        // transfer is running, each poll sleeping until there is socket activity or 100 ms have
        // passed.
        if (CURLMcode code = curl_multi_perform(multi, &running);
            code != CURLM_OK && !impl_->reportedMultiError) {
            impl_->reportedMultiError = true;
            Log::Error(Format("Web requests stalled: {0}", curl_multi_strerror(code)));
            break;
        }
        if (!waitForReplies_ || running == 0)
            break;
        // Curl ends every transfer at its own time-out, so this wait is bounded.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // A message dies with its handle's removal: copy them all out first.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE)
            finished.emplace_back(message->easy_handle, message->data.result);
    for (const auto& [easy, code] : finished) {
        // A handle no longer in the map has no transfer to complete.
        auto it = impl_->inFlight.find(easy);
        if (it == impl_->inFlight.end())
            continue;
        WebTransfer& transfer = *it->second;
        CompleteTransfer(transfer, code);
        impl_->inFlight.erase(it);
        curl_multi_remove_handle(multi, easy);
        // Failed transfers come this way too, so a reader must cope with a response that has
        // transportFailed set. The client pointer stays set meanwhile, which keeps the request in
        // flight and lets its destructor cancel the reading.
        if (transfer.HasReader()) {
            transfer.StartReading();
            impl_->reading.push_back(&transfer);
            continue;
        }
        transfer.client = nullptr;
        world_.scheduler().ResumeSoon(transfer.waiter);
    }
}

}  // namespace engine
