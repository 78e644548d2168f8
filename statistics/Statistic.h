#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Variant.h"

namespace Statistics {

class IStatisticHandler;

// The analytics hub: forwards named events to one handler per enabled back-end, and sends
// the visit event to the attribution back-end when the app gains focus after a long enough
// pause. The handler list is process-wide; the scene's component fills it as it is created.
class Statistic : public engine::Behaviour {
public:
    enum class Type : int32_t {
        Metrics = 0,
        Attribution = 1,
    };
    using Types = std::vector<Type>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Name of the visit event and its preferences key.
    static constexpr const char* VisitKey = "fs_visit";
    // A focus more than this many seconds after the last visit event sends another.
    static constexpr int64_t VisitInterval = 1200;

    // Editor-set.
    bool metricsEnabled = false;
    bool attributionEnabled = false;
    std::string attributionDevKey;
    // The app id given to the attribution SDK: the application's package identifier; when
    // empty, the one the platform reports.
    std::string applicationIdentifier;

    // Creates and starts the handlers of the listed kinds, in order. A kind that already has
    // a handler is not created again, so no back-end gets an event twice.
    static void Initialize(const Types& types);

    // Whole seconds since 1970-01-01T00:00:00Z, fractions cut off.
    static int32_t GetUnixSeconds();

    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const Types& types);
    static void SendEvent(const std::string& eventGroup, const std::string& eventName);
    static void SendEvent(const std::string& eventGroup, const std::string& eventName,
                          const Types& types);
    static void SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict);
    static void SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict,
                          const Types& types);

    // A braced list of kinds would otherwise also match the map forms.
    static void SendEvent(const std::string& eventName, std::initializer_list<Type> types) {
        SendEvent(eventName, Types(types));
    }
    static void SendEvent(const std::string& eventGroup, const std::string& eventName,
                          std::initializer_list<Type> types) {
        SendEvent(eventGroup, eventName, Types(types));
    }
    static void SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict,
                          std::initializer_list<Type> types) {
        SendEvent(eventGroup, eventDict, Types(types));
    }

    // Where GetUnixSeconds reads "now"; nullptr goes back to the system clock.
    static void SetClock(Clock clock);
    // Drops every handler and the copied settings and restores the system clock, so each
    // test starts from a process that has not set the hub up yet.
    static void ResetForTests();

    void OnApplicationFocus(bool hasFocus) override;

protected:
    void Awake() override;

private:
    static std::vector<std::unique_ptr<IStatisticHandler>> _statisticHandlers;
    static std::string _attributionDevKey;
    static std::string _applicationIdentifier;
};

}  // namespace Statistics
