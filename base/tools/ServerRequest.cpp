/*
 * Sends GET and form POST requests with signed headers. Get and Post take the same path: build the
 * request, let SignRequest add the headers, wait for the response and hand it to Deliver, which
 * picks the callback. Configure stores the salt that both signatures share, so it belongs before
 * the first request; until then the salt is empty.
 */
#include "base/tools/ServerRequest.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Md5.h"
#include "engine/net/UrlQuery.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"

namespace BaseModule::Tools {

namespace {
constexpr size_t kSaltLength = 16;

// Where char is signed, bytes above 0x7F are negative and would pass the comparison without the
// cast.
bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}
}  // namespace

void ServerRequest::Configure(const engine::Settings& settings, bool saltRequired) {
    // The checks below only warn: whatever was read here stays in use for signing.
    RequestSalt = settings.GetString("requestSalt");
    if (RequestSalt.empty() && saltRequired)
        engine::Log::Warning("ServerRequest: the setting \"requestSalt\" is not set");
    else if (!RequestSalt.empty() && (RequestSalt.size() != kSaltLength || !IsAscii(RequestSalt)))
        engine::Log::Warning(
            "ServerRequest: the setting \"requestSalt\" should be 16 ASCII characters");
}

// Both routines build, sign and send their request in their first step, so the timestamp is
// that of the sending.
engine::Routine ServerRequest::Get(std::string url, SuccessCallback onSuccess,
                                   ErrorCallback onError) {
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    SignRequest(request);
    // The callbacks are by-value parameters, so they live in the coroutine's frame until the
    // response arrives, whatever the caller does with its own.
    engine::WebResponse response = co_await request;
    Deliver(response, onSuccess, onError);
}

engine::Routine ServerRequest::Post(std::string url, std::map<std::string, std::string> postData,
                                    SuccessCallback onSuccess, ErrorCallback onError) {
    engine::UrlQuery form;
    for (const auto& [key, value] : postData)
        form.Add(key, value);
    engine::WebRequest request = engine::WebRequest::PostForm(std::move(url), form);
    SignRequest(request);
    engine::WebResponse response = co_await request;
    Deliver(response, onSuccess, onError);
}

void ServerRequest::Deliver(const engine::WebResponse& response, const SuccessCallback& onSuccess,
                            const ErrorCallback& onError) {
    // Exactly one branch applies to a response, so at most one callback runs per request.
    if (!response.Answered()) {
        if (onError)
            onError(response.error);
    } else if (onSuccess) {
        onSuccess(response.body);
    }
}

std::string ServerRequest::Timestamp() {
    using namespace std::chrono;
    // The cast drops fractions: 12.9 seconds since the epoch gives "12".
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string ServerRequest::GetMd5String(const std::string& str) {
    return engine::Md5::Hex(str);
}

std::string ServerRequest::SignHardware() {
    return GetMd5String(RequestSalt + Timestamp());
}

std::string ServerRequest::SignUser(const std::string& hardwareHash) {
    // The order of the parts matters, as another order gives another hash. Including the hardware
    // hash makes this signature change with the timestamp too.
    return GetMd5String(RequestSalt + engine::DeviceInfo::DeviceUniqueIdentifier() + hardwareHash);
}

void ServerRequest::SignRequest(engine::WebRequest& request) {
    // The user signature must be made from the very hash that is sent.
    const std::string hardwareHash = SignHardware();
    request.SetRequestHeader("deviceUniqueIdentifier",
                             engine::DeviceInfo::DeviceUniqueIdentifier());
    request.SetRequestHeader("AuthorizationHardware", hardwareHash);
    request.SetRequestHeader("AuthorizationUser", SignUser(hardwareHash));
}

}  // namespace BaseModule::Tools
