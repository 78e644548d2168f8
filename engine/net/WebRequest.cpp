/*
 * Carries one HTTP request from its settings to the response a routine awaits. await_suspend
 * creates the transfer, prepares it from this request and starts it on the current world's client;
 * that client later resumes the routine, and await_resume copies the response out. Once the
 * transfer exists, the headers and reply reader are fixed. While its client pointer is set the
 * request is in flight, and it must be cancelled before the transfer is freed.
 */
#include "engine/net/WebRequest.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/net/UrlQuery.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebTransfer.h"

namespace engine {

namespace {
// Folds ASCII letters alone, whatever the locale: "Content-Type" equals "content-type".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
}  // namespace

WebRequest::WebRequest(Method method, std::string url, std::string body, WebHeaders headers)
    : method_(method), url_(std::move(url)), body_(std::move(body)), headers_(std::move(headers)) {}

WebRequest WebRequest::Get(std::string url, WebHeaders headers) {
    return WebRequest(Method::Get, std::move(url), {}, std::move(headers));
}

WebRequest WebRequest::PostForm(std::string url, const UrlQuery& form, WebHeaders headers) {
    return WebRequest(Method::Post, std::move(url), form.ToString(), std::move(headers));
}

// The client points at the WebTransfer, not at the request. Moving hands over the unique_ptr and
// leaves the transfer at its address, so a request in flight can be moved.
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // Must come before transfer_ is replaced below, which frees the old transfer while the
        // client would still point at it.
        if (InFlight())
            transfer_->client->Cancel(*transfer_);
        method_ = other.method_;
        url_ = std::move(other.url_);
        body_ = std::move(other.body_);
        headers_ = std::move(other.headers_);
        timeout_ = other.timeout_;
        reader_ = std::move(other.reader_);
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    if (transfer_ && transfer_->client)
        transfer_->client->Cancel(*transfer_);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (transfer_)
        throw std::logic_error("a web request's headers are fixed once it is sent");
    for (auto& header : headers_) {
        if (SameName(header.first, name)) {
            header.second = std::string(value);
            return;
        }
    }
    headers_.emplace_back(std::string(name), std::string(value));
}

void WebRequest::ReadReplyOffFrame(ReplyReader read) {
    if (transfer_)
        throw std::logic_error("a web request's reply reader is fixed once it is sent");
    reader_ = std::move(read);
}

bool WebRequest::InFlight() const {
    return transfer_ && transfer_->client;
}

bool WebRequest::await_ready() const noexcept {
    return transfer_ && transfer_->done;
}

bool WebRequest::await_suspend(Routine::Handle routine) {
    // A completed request skips this function through await_ready, so a transfer found here
    // belongs to a send that has not finished.
    if (transfer_)
        throw std::logic_error("a web request is awaited by one routine at a time");
    // Made before the client is looked up, so that each failure below has a response to store its
    // reason in for await_resume.
    transfer_ = std::make_unique<WebTransfer>();
    WebClient* client = WebClient::Current();
    if (!client) {
        Log::Error("A web request was sent in a world without a web client");
        transfer_->Fail("no web client is running");
        return false;
    }
    std::string error;
    if (!transfer_->Prepare(*this, error) || !client->Start(*transfer_, error)) {
        transfer_->Fail(std::move(error));
        return false;
    }
    // Needed before the client's next PollInput, which may finish the transfer and resume this
    // handle.
    transfer_->waiter = routine;
    return true;
}

WebResponse WebRequest::await_resume() const {
    return transfer_ ? transfer_->response : WebResponse::Failure("the request was not sent");
}

}  // namespace engine
