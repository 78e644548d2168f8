#pragma once

#include <string>

namespace engine {

// How a web request ended. A transport failure (no connection, unknown host, time-out, a
// refused request) means no HTTP reply arrived; otherwise statusCode is whatever the server
// answered, error statuses included, and body its text.
struct WebResponse {
    bool transportFailed = true;
    std::string error;    // curl's text for a transport failure, else empty
    long statusCode = 0;  // 0 for a transport failure
    std::string body;

    bool Answered() const { return !transportFailed; }

    static WebResponse Failure(std::string error) {
        WebResponse response;
        response.error = std::move(error);
        return response;
    }
};

}  // namespace engine
