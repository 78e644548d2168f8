#pragma once

#include <string>

#include "sdk/attribution/IAttributionSdk.h"
#include "sdk/metrics/EventsFile.h"

namespace sdk {

// The attribution SDK of the desktop and headless builds: each tracked event becomes one line
// {"sdk": "attribution", "event": name, "params": {...}} in the events file. The developer key
// is kept in memory only; neither the file nor the log ever shows it.
class SimulatedAttributionSdk : public IAttributionSdk {
public:
    // An empty path writes nothing.
    // keyRequired false: the development set-up, which runs without a key and says so itself.
    explicit SimulatedAttributionSdk(std::string eventsPath, bool keyRequired = true);

    void SetDeveloperKey(const std::string& devKey) override;
    void SetDebugMode(bool on) override;
    void SetAppId(const std::string& appId) override;
    void Start(const std::string& devKey, const std::string& callbackReceiver) override;
    void TrackRichEvent(const std::string& name, const Values& values) override;

    bool started() const { return started_; }
    bool debugMode() const { return debugMode_; }
    const std::string& appId() const { return appId_; }
    bool hasDeveloperKey() const { return !devKey_.empty(); }

private:
    EventsFile file_;
    std::string devKey_;
    std::string appId_;
    bool debugMode_ = false;
    bool started_ = false;
    bool keyRequired_ = true;
};

}  // namespace sdk
