#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Settings;
class WebRequest;
struct WebResponse;
}  // namespace engine

namespace BaseModule::Tools {

// Signed GET and form POST requests: each carries the device id and two MD5 signatures made
// with the request salt, which the receiving server checks.
class ServerRequest {
public:
    ServerRequest() = delete;

    using SuccessCallback = std::function<void(const std::string& text)>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    // Takes the salt from the setting "requestSalt" (16 ASCII characters agreed with the server).
    // The salt is a secret and never appears in the log. The development set-up signs with an
    // empty salt and says so once itself, so it asks for no warning here.
    static void Configure(const engine::Settings& settings, bool saltRequired = true);

    // Routines for the caller to start. A transport failure reaches onError with the error
    // text; any HTTP reply, error statuses included, reaches onSuccess with its body. A callback
    // not given is skipped.
    static engine::Routine Get(std::string url, SuccessCallback onSuccess = {},
                               ErrorCallback onError = {});
    // The form's fields go in the map's order (ascending keys).
    static engine::Routine Post(std::string url, std::map<std::string, std::string> postData,
                                SuccessCallback onSuccess = {}, ErrorCallback onError = {});

private:
    static std::string Timestamp();
    static std::string GetMd5String(const std::string& str);
    static std::string SignHardware();
    static std::string SignUser(const std::string& hardwareHash);
    static void SignRequest(engine::WebRequest& request);
    static void Deliver(const engine::WebResponse& response, const SuccessCallback& onSuccess,
                        const ErrorCallback& onError);

    static inline std::string RequestSalt;
};

}  // namespace BaseModule::Tools
