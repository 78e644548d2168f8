#pragma once

#include <map>
#include <string>

namespace sdk {

// What the game asks of the attribution SDK: set-up, start, and events whose parameters are
// all texts.
class IAttributionSdk {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~IAttributionSdk() = default;

    virtual void SetDeveloperKey(const std::string& devKey) = 0;
    virtual void SetDebugMode(bool on) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    // `callbackReceiver` names the scene object that receives the SDK's notifications.
    virtual void Start(const std::string& devKey, const std::string& callbackReceiver) = 0;
    virtual void TrackRichEvent(const std::string& name, const Values& values) = 0;
};

}  // namespace sdk
