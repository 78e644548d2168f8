#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebResponse.h"

namespace engine {

class UrlQuery;
class WebTransfer;

// Request headers in the order they are sent.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP GET or URL-encoded form POST, sent through the WebClient of the current world when a
// routine awaits it:
//
//     engine::WebRequest request = engine::WebRequest::Get(url);
//     request.SetRequestHeader("name", "value");
//     engine::WebResponse response = co_await request;
//
// The routine resumes in a later frame, on the main thread, once the request has completed.
// Destroying the request while it is in flight (its routine was stopped and its frame
// destroyed) cancels it: the transfer is taken off the wire and nothing resumes. A named local or
// a temporary in the co_await both work; awaiting a completed request again answers the same
// response.
class WebRequest {
public:
    enum class Method { Get, Post };

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // Replies beyond this size fail as a transport failure instead of exhausting memory.
    static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;

    static WebRequest Get(std::string url, WebHeaders headers = {});
    // The form's pairs become the body, percent-encoded, as
    // "application/x-www-form-urlencoded".
    static WebRequest PostForm(std::string url, const UrlQuery& form, WebHeaders headers = {});

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    const WebHeaders& headers() const { return headers_; }

    // Replaces the header of the same name (names compare without case) or adds it at the end.
    // Only before the request is sent.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // The limit for the whole transfer, connecting included; zero means none. Default 30 s.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }

    // Work on the reply too long for a frame (parsing a large body): once the transfer has
    // ended, `read` runs on a thread of its own with the response, which it may change (take
    // the body away once parsed, say), and the routine resumes in a frame after it finished.
    // It must touch nothing but what it owns or captures. Headless runs wait for it as for the
    // reply itself. Only before the request is sent.
    using ReplyReader = std::function<void(WebResponse&)>;
    void ReadReplyOffFrame(ReplyReader read);
    const ReplyReader& replyReader() const { return reader_; }

    // Sent and not yet completed.
    bool InFlight() const;

    bool await_ready() const noexcept;
    // Sends the request; false (resume at once, with a transport failure) when it could not be
    // sent: no web client in this world, or a header the protocol cannot carry.
    bool await_suspend(Routine::Handle routine);
    WebResponse await_resume() const;

private:
    WebRequest(Method method, std::string url, std::string body, WebHeaders headers);

    Method method_;
    std::string url_;
    std::string body_;
    WebHeaders headers_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    ReplyReader reader_;
    std::unique_ptr<WebTransfer> transfer_;  // from the moment it is sent
};

}  // namespace engine
