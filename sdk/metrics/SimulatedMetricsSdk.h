#pragma once

#include <string>

#include "sdk/metrics/EventsFile.h"
#include "sdk/metrics/IMetricsSdk.h"

namespace sdk {

// The app-metrics SDK of the desktop and headless builds: each event becomes one line
// {"sdk": "metrics", "event": name, "params": {...}} in the events file ("params" only when
// the call has a map; numbers stay numbers).
class SimulatedMetricsSdk : public IMetricsSdk {
public:
    // An empty path writes nothing.
    explicit SimulatedMetricsSdk(std::string eventsPath);

    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const engine::VariantMap& parameters) override;

private:
    EventsFile file_;
};

}  // namespace sdk
