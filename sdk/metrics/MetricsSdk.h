#pragma once

#include <memory>

#include "sdk/metrics/IMetricsSdk.h"

namespace sdk {

// The app-metrics SDK in use by the whole process. The set-up installs one with Use(); until
// then a simulated SDK without an events file answers, so nothing is sent or written by
// accident.
class MetricsSdk {
public:
    static IMetricsSdk& Instance();
    // nullptr goes back to the built-in silent one.
    static void Use(std::shared_ptr<IMetricsSdk> sdk);

    // Installs an SDK for its lifetime, then puts back the one it replaced.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<IMetricsSdk> sdk);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<IMetricsSdk> previous_;
    };

private:
    static std::shared_ptr<IMetricsSdk>& Installed();
};

}  // namespace sdk
