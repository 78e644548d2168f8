/*
 * Keeps a process-wide list of analytics back-ends and fans events out to it. Awake copies the
 * component's settings into the shared statics and starts the enabled kinds through Initialize; an
 * event sent while the list is empty reaches nobody. All SendEvent forms end in Deliver, which
 * filters by kind and contains exceptions. OnApplicationFocus uses the same path for the visit
 * event, timed by a replaceable clock.
 */
#include "statistics/Statistic.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "statistics/AttributionHandler.h"
#include "statistics/IStatisticHandler.h"
#include "statistics/MetricsHandler.h"

namespace Statistics {

std::vector<std::unique_ptr<IStatisticHandler>> Statistic::_statisticHandlers;
std::string Statistic::_attributionDevKey;
std::string Statistic::_applicationIdentifier;

namespace {

constexpr const char* kAttributionPrefix = "ap_";

// A function-local static is built on first use, so the order of static initialisation does not
// matter. An empty function means the system clock.
Statistic::Clock& CurrentClock() {
    static Statistic::Clock clock;
    return clock;
}

bool Contains(const Statistic::Types& types, Statistic::Type type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Calls `report` for every handler the form reaches, in list order. One back-end failing must
// not cost the others their event, so each failure is logged and the visit goes on.
template <class Report>
void Deliver(const std::vector<std::unique_ptr<IStatisticHandler>>& handlers,
             const Statistic::Types* types, const std::string& eventName, Report report) {
    // By index: a back-end that sets up another handler while reporting must not invalidate
    // the walk.
    for (size_t i = 0; i < handlers.size(); ++i) {
        // Refers to the handler itself, which stays put when the vector of pointers reallocates.
        IStatisticHandler& handler = *handlers[i];
        const Statistic::Type type = handler.GetType();
        // A null list means no filter, while an empty list matches no handler and delivers
        // nothing.
        if (types && !Contains(*types, type))
            continue;
        try {
            report(handler);
        } catch (const std::exception& error) {
            engine::Log::Error(engine::Format("Statistic network {0} failed to report {1}: {2}",
                                              static_cast<int32_t>(type), eventName, error.what()));
        } catch (...) {
            engine::Log::Error(engine::Format("Statistic network {0} failed to report {1}",
                                              static_cast<int32_t>(type), eventName));
        }
    }
}

engine::VariantMap OneCount(const std::string& eventName) {
    return engine::VariantMap{{eventName, int32_t{1}}};
}

}  // namespace

void Statistic::Awake() {
    // Initialize reads these statics when it builds the attribution handler, so they must be set
    // first. A later component overwrites them, but a handler already running keeps its own
    // copies.
    _attributionDevKey = attributionDevKey;
    _applicationIdentifier = applicationIdentifier;
    Types types;
    if (metricsEnabled)
        types.push_back(Type::Metrics);
    if (attributionEnabled)
        types.push_back(Type::Attribution);
    Initialize(types);
}

void Statistic::Initialize(const Types& types) {
    for (Type type : types) {
        const bool known = type == Type::Metrics || type == Type::Attribution;
        if (!known) {
            engine::Log::Warning(engine::Format("Statistic network {0} not implemented yet",
                                                static_cast<int32_t>(type)));
            continue;
        }
        // Checks the live list, so a duplicate within one call is caught too: {Metrics, Metrics}
        // starts one handler and logs one warning.
        const bool present = std::any_of(_statisticHandlers.begin(), _statisticHandlers.end(),
                                         [type](const auto& h) { return h->GetType() == type; });
        if (present) {
            engine::Log::Warning(engine::Format("Statistic network {0} is already started",
                                                static_cast<int32_t>(type)));
            continue;
        }
        std::unique_ptr<IStatisticHandler> handler;
        if (type == Type::Attribution) {
            // The attribution back-end knows the app by its package name; without one from the
            // set-up it takes the platform's rather than start unnamed.
            std::string appId = _applicationIdentifier.empty()
                                    ? engine::DeviceInfo::ApplicationIdentifier()
                                    : _applicationIdentifier;
            handler = std::make_unique<AttributionHandler>(_attributionDevKey, std::move(appId));
        } else {
            handler = std::make_unique<MetricsHandler>();
        }
        // Started before it joins the list, so if Initialize throws, the handler is destroyed and
        // gets no events; kinds later in the list are not started either.
        handler->Initialize();
        _statisticHandlers.push_back(std::move(handler));
    }
}

int32_t Statistic::GetUnixSeconds() {
    const Clock& clock = CurrentClock();
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return static_cast<int32_t>(seconds);
}

void Statistic::SendEvent(const std::string& eventName) {
    Deliver(_statisticHandlers, nullptr, eventName, [&](IStatisticHandler& handler) {
        // "level" reaches attribution as "ap_level", "ap_level" stays as it is, and metrics gets
        // the name unchanged.
        if (handler.GetType() == Type::Attribution && !eventName.starts_with(kAttributionPrefix))
            handler.ReportEvent(kAttributionPrefix + eventName);
        else
            handler.ReportEvent(eventName);
    });
}

void Statistic::SendEvent(const std::string& eventName, const Types& types) {
    // Naming the kinds sends the name as given, with no prefix, so the visit event arrives as
    // "fs_visit".
    Deliver(_statisticHandlers, &types, eventName,
            [&](IStatisticHandler& handler) { handler.ReportEvent(eventName); });
}

void Statistic::SendEvent(const std::string& eventGroup, const std::string& eventName) {
    SendEvent(eventGroup, OneCount(eventName));
}

void Statistic::SendEvent(const std::string& eventGroup, const std::string& eventName,
                          const Types& types) {
    SendEvent(eventGroup, OneCount(eventName), types);
}

void Statistic::SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict) {
    Deliver(_statisticHandlers, nullptr, eventGroup,
            [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

void Statistic::SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict,
                          const Types& types) {
    Deliver(_statisticHandlers, &types, eventGroup,
            [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

void Statistic::SetClock(Clock clock) {
    CurrentClock() = std::move(clock);
}

void Statistic::ResetForTests() {
    _statisticHandlers.clear();
    _attributionDevKey.clear();
    _applicationIdentifier.clear();
    CurrentClock() = nullptr;
}

void Statistic::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        return;
    // With a last visit stored at 1000, a focus at 2200 is still inside the interval and 2201 is
    // the first to send. Without a stored visit the event goes out at once; a clock set back gives
    // a negative difference and sends nothing.
    const int32_t now = GetUnixSeconds();
    // In 64 bits, so a damaged stored value cannot overflow the difference.
    if (engine::PlayerPrefs::HasKey(VisitKey) &&
        int64_t{now} - int64_t{engine::PlayerPrefs::GetInt(VisitKey)} <= VisitInterval)
        return;
    // Deliver swallows handler errors, so the interval restarts even when the report failed or no
    // attribution handler is running.
    SendEvent(VisitKey, Types{Type::Attribution});
    engine::PlayerPrefs::SetInt(VisitKey, now);
    engine::PlayerPrefs::Save();
}

}  // namespace Statistics
