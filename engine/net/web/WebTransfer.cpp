#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"
#include "engine/net/web/FetchTransfer.h"

namespace engine {

namespace {

// Only the web, as curl is held to on the desktop: fetch would also read data: and blob:
// addresses, and take one without a scheme as relative to the page.
bool IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char wanted, char c) {
                return std::tolower(static_cast<unsigned char>(c)) == wanted;
            }))
            return true;
    return false;
}

// The browser throws at an address its parser refuses ("http://[", a second colon in the host)
// as fetch sends it, which would end the page: such a request fails instead, as curl's does.
bool BrowserParses(const std::string& url) {
    return EM_ASM_INT(
        {
            try {
                new URL(UTF8ToString($0));
                return 1;
            } catch (e) {
                return 0;
            }
        },
        url.c_str());
}

void Finished(emscripten_fetch_t* fetch) {
    if (auto* wire = static_cast<WebTransfer::Wire*>(fetch->userData))
        wire->finished = true;
}

}  // namespace

// Emscripten 3.1.6's close frees the fetch but lets its request run on: when the reply comes,
// the request's handlers write into the freed fetch and call Finished with it. So the request is
// stopped first and its handlers dropped; later emscriptens do this themselves, and keep their
// requests where `Fetch.xhrs[id - 1]` finds none. An unfinished fetch's close calls Finished at
// once, which without userData reaches no wire.
void CloseFetch(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    EM_ASM(
        {
            const xhr = Fetch.xhrs[$0 - 1];
            if (xhr && xhr.readyState < 4) {
                xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = null;
                xhr.onreadystatechange = null;
                xhr.abort();
            }
        },
        fetch->id);
    emscripten_fetch_close(fetch);
}

WebTransfer::Wire::~Wire() {
    if (fetch)
        CloseFetch(fetch);
}

WebTransfer::WebTransfer() : wire_(std::make_unique<Wire>()) {}

WebTransfer::~WebTransfer() = default;

// The page has one thread: the reader runs at once, in the frame its reply arrived.
void WebTransfer::StartReading() {
    wire_->reader(response);
    wire_->read = true;
    done = true;
}

bool WebTransfer::Read() const {
    return wire_->read;
}

bool WebTransfer::HasReader() const {
    return static_cast<bool>(wire_->reader);
}

void WebTransfer::FinishReading() {}

bool WebTransfer::Prepare(const WebRequest& request, std::string& error) {
    if (!IsWebAddress(request.url())) {
        error = "only http and https addresses are fetched";
        return false;
    }
    if (!BrowserParses(request.url())) {
        error = "the address is malformed";
        return false;
    }
    Wire& wire = *wire_;
    wire.reader = request.replyReader();
    for (const auto& [name, value] : request.headers()) {
        if (!CheckRequestHeader(name, value, error))
            return false;
        wire.headers.push_back(name);
        wire.headers.push_back(value);
    }
    for (const std::string& text : wire.headers)
        wire.headerPointers.push_back(text.c_str());
    wire.headerPointers.push_back(nullptr);
    wire.url = request.url();
    wire.body = request.body();

    emscripten_fetch_attr_t& attributes = wire.attributes;
    emscripten_fetch_attr_init(&attributes);
    const bool post = request.method() == WebRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    // REPLACE: straight to the network, never a reply kept in IndexedDB.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeout().count());
    attributes.requestHeaders = wire.headerPointers.data();
    if (post) {
        attributes.requestData = wire.body.data();
        attributes.requestDataSize = wire.body.size();
    }
    attributes.userData = &wire;
    attributes.onsuccess = &Finished;
    attributes.onerror = &Finished;
    return true;
}

void CompleteTransfer(WebTransfer& transfer) {
    WebTransfer::Wire& wire = transfer.wire();
    WebResponse& response = transfer.response;
    if (wire.inPageReply) {
        response.transportFailed = false;
        response.error.clear();
        response.statusCode = 200;
        response.body = std::move(*std::exchange(wire.inPageReply, std::nullopt));
        transfer.done = true;
        return;
    }
    emscripten_fetch_t* fetch = std::exchange(wire.fetch, nullptr);
    // Status 0 is fetch's word for a reply that never came: no connection, a refused CORS
    // check, a time-out.
    if (fetch->status == 0) {
        transfer.Fail(fetch->statusText[0] ? Format("the request failed: {0}", fetch->statusText)
                                           : std::string("the request failed"));
    } else if (fetch->numBytes > WebRequest::kMaxBodyBytes) {
        transfer.Fail(Format("the reply is larger than {0} bytes", WebRequest::kMaxBodyBytes));
    } else {
        response.transportFailed = false;
        response.error.clear();
        response.statusCode = fetch->status;
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        transfer.done = true;
    }
    CloseFetch(fetch);
}

void WebTransfer::Fail(std::string error) {
    response = WebResponse::Failure(std::move(error));
    done = true;
}

}  // namespace engine
