#include "engine/net/WebTransfer.h"

#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace {

bool IsTokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    for (char allowed : std::string_view("!#$%&'*+-.^_`|~"))
        if (c == static_cast<unsigned char>(allowed))
            return true;
    return false;
}

// A header the wire format cannot carry would otherwise smuggle extra headers into the request.
bool CheckHeader(const std::string& name, const std::string& value, std::string& error) {
    bool nameOk = !name.empty();
    for (char c : name)
        nameOk = nameOk && IsTokenChar(static_cast<unsigned char>(c));
    if (!nameOk) {
        error = Format("invalid request header name \"{0}\"", name);
        return false;
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            error = Format("the value of request header \"{0}\" holds a line break", name);
            return false;
        }
    }
    return true;
}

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

WebTransfer::WebTransfer() : easy_(curl_easy_init()) {}

WebTransfer::~WebTransfer() {
    FinishReading();
}

void WebTransfer::StartReading() {
    done = false;
    reading_ = std::thread([this] {
        reader_(response);
        read_.store(true, std::memory_order_release);
    });
}

void WebTransfer::FinishReading() {
    if (reading_.joinable())
        reading_.join();
    if (reader_ && read_)
        done = true;
}

bool WebTransfer::Prepare(const WebRequest& request, std::string& error) {
    reader_ = request.replyReader();
    CURL* easy = easy_.get();
    if (!easy) {
        error = "cannot create a transfer handle";
        return false;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers()) {
        if (!CheckHeader(name, value, error)) {
            curl_slist_free_all(list);
            return false;
        }
        // "Name:" would tell curl to drop the header; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            curl_slist_free_all(list);
            error = "out of memory";
            return false;
        }
        list = grown;
    }
    headers_.reset(list);

    curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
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
    if (headers_)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());
    if (request.method() == WebRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body().size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body().c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

size_t WebTransfer::Receive(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer.received_.size() + bytes > WebRequest::kMaxBodyBytes) {
        transfer.tooLarge_ = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.received_.append(data, bytes);
    return bytes;
}

void WebTransfer::Complete(CURLcode code) {
    if (code != CURLE_OK) {
        if (tooLarge_)
            Fail(Format("the reply is larger than {0} bytes", WebRequest::kMaxBodyBytes));
        else
            Fail(errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(code)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response.transportFailed = false;
    response.error.clear();
    response.statusCode = status;
    response.body = std::move(received_);
    received_.clear();
    done = true;
}

void WebTransfer::Fail(std::string error) {
    response = WebResponse::Failure(std::move(error));
    received_.clear();
    done = true;
}

}  // namespace engine
