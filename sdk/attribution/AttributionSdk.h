#pragma once

#include <memory>

#include "sdk/attribution/IAttributionSdk.h"

namespace sdk {

// The attribution SDK in use by the whole process. The set-up installs one with Use(); until
// then a simulated SDK without an events file answers.
class AttributionSdk {
public:
    // The scene object the SDK's notifications go to; the SDK's own set-up creates it.
    static constexpr const char* CallbackReceiver = "AttributionCallbacks";

    static IAttributionSdk& Instance();
    // nullptr goes back to the built-in silent one.
    static void Use(std::shared_ptr<IAttributionSdk> sdk);

    // Installs an SDK for its lifetime, then puts back the one it replaced.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<IAttributionSdk> sdk);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<IAttributionSdk> previous_;
    };

private:
    static std::shared_ptr<IAttributionSdk>& Installed();
};

}  // namespace sdk
