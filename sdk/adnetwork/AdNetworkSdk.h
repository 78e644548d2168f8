#pragma once

#include <memory>

#include "sdk/adnetwork/AdNetworkConfiguration.h"
#include "sdk/adnetwork/IAdNetworkSdk.h"

namespace sdk {

// The ad-network SDK in use by the whole process, with the configuration it is to be
// initialised with. The set-up installs one with Use(); until then a simulated network that is
// attached to no frame loop answers: it never initialises, so no ad is ever shown by accident.
class AdNetworkSdk {
public:
    AdNetworkSdk() = delete;

    static IAdNetworkSdk& Instance() { return *Current(); }
    // Shared, so that a user may keep the SDK it started with after another is installed.
    static std::shared_ptr<IAdNetworkSdk> Current();
    static const AdNetworkConfiguration& Configuration();
    // nullptr goes back to the built-in idle one.
    static void Use(std::shared_ptr<IAdNetworkSdk> sdk, AdNetworkConfiguration configuration = {});

    // Installs an SDK for its lifetime, then puts back the one it replaced.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<IAdNetworkSdk> sdk,
                       AdNetworkConfiguration configuration = {});
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<IAdNetworkSdk> previous_;
        AdNetworkConfiguration previousConfiguration_;
    };

private:
    struct Installation {
        std::shared_ptr<IAdNetworkSdk> sdk;
        AdNetworkConfiguration configuration;
    };
    static Installation& Installed();
};

}  // namespace sdk
