/*
 * Turns a WebRequest into a configured curl handle, gathers the reply and turns curl's outcome
 * into a WebResponse. Prepare must succeed before the client starts the transfer; curl then calls
 * Receive for each piece of the body, and CompleteTransfer stores either the answer or a failure.
 * If there is a reader, StartReading hands the response to a thread, and the main thread must
 * leave it alone until FinishReading has joined that thread.
 */
#include "engine/net/desktop/CurlTransfer.h"

#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace {

// Our own loopback servers are never reached through a proxy; the user's list is kept.
std::string NoProxyList() {
    std::string list;
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list = value;
            break;
        }
    }
    if (!list.empty())
        list += ',';
    return list + "127.0.0.1,localhost,::1";
}

}  // namespace

WebTransfer::WebTransfer() : wire_(std::make_unique<Wire>()) {}

WebTransfer::~WebTransfer() {
    // Destroying a std::thread that is still joinable ends the process, and the reader uses this
    // object until it returns.
    FinishReading();
}

void WebTransfer::StartReading() {
    // CompleteTransfer has already set this; cleared again so that await_ready does not offer a
    // response the thread is still changing.
    done = false;
    wire_->reading = std::thread([this] {
        wire_->reader(response);
        // The release store pairs with the acquire load in Read(): whoever sees true also sees
        // what the reader wrote to the response.
        wire_->read.store(true, std::memory_order_release);
    });
}

bool WebTransfer::Read() const {
    return wire_->read.load(std::memory_order_acquire);
}

bool WebTransfer::HasReader() const {
    return static_cast<bool>(wire_->reader);
}

void WebTransfer::FinishReading() {
    if (wire_->reading.joinable())
        wire_->reading.join();
    // False when the reader never ran, as for a transfer cancelled on the wire, so `done` then
    // keeps its value.
    if (wire_->reader && wire_->read)
        done = true;
}

bool WebTransfer::Prepare(const WebRequest& request, std::string& error) {
    // A copy, so the transfer does not depend on the request object, which may be moved while in
    // flight.
    wire_->reader = request.replyReader();
    CURL* easy = wire_->easy.get();
    if (!easy) {
        error = "cannot create a transfer handle";
        return false;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers()) {
        if (!CheckRequestHeader(name, value, error)) {
            curl_slist_free_all(list);
            return false;
        }
        // "Name:" would tell curl to drop the header; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure curl_slist_append returns null and leaves the old list alone, so the result
        // goes to a separate pointer and the old list can still be freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            curl_slist_free_all(list);
            error = "out of memory";
            return false;
        }
        list = grown;
    }
    // Curl does not copy this list, so the Wire owns it for as long as the handle may use it.
    // Until here the early returns above have to free it by hand.
    wire_->headers.reset(list);

    curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    // Keeps curl from using signals for its time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, wire_->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Wire::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, wire_.get());
    // Zero means no limit to curl as well, so the value passes through unchanged.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout().count()));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Only the web: a redirect or a stray address cannot read files or reach other protocols.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "pancake/" PANCAKE_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (wire_->headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, wire_->headers.get());
    if (request.method() == WebRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // otherwise curl would measure the body with strlen and stop at a NUL.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body().size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body().c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

size_t WebTransfer::Wire::Receive(char* data, size_t size, size_t count, void* self) {
    auto& wire = *static_cast<Wire*>(self);
    const size_t bytes = size * count;
    // Checked before appending, so `received` never exceeds the limit of 16777216 bytes: with
    // 16777000 held, a piece of 216 still fits and one of 217 is refused.
    if (wire.received.size() + bytes > WebRequest::kMaxBodyBytes) {
        wire.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    wire.received.append(data, bytes);
    return bytes;
}

void CompleteTransfer(WebTransfer& transfer, CURLcode code) {
    WebTransfer::Wire& wire = transfer.wire();
    if (code != CURLE_OK) {
        // Asked first because curl itself would report no more than a write error here. Otherwise
        // the error buffer has the more specific text, and the general text for the code stands in
        // when it is empty.
        if (wire.tooLarge)
            transfer.Fail(Format("the reply is larger than {0} bytes", WebRequest::kMaxBodyBytes));
        else
            transfer.Fail(wire.errorText[0] ? std::string(wire.errorText)
                                            : std::string(curl_easy_strerror(code)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(wire.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    WebResponse& response = transfer.response;
    // Any HTTP status counts as answered, so a 404 arrives with its body and transportFailed
    // false.
    response.transportFailed = false;
    response.error.clear();
    response.statusCode = status;
    response.body = std::move(wire.received);
    wire.received.clear();
    transfer.done = true;
}

// Replaces the whole response and drops a partly received body. It does not touch `client` or
// resume the routine; that is left to the caller.
void WebTransfer::Fail(std::string error) {
    response = WebResponse::Failure(std::move(error));
    wire_->received.clear();
    done = true;
}

}  // namespace engine
