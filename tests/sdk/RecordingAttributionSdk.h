/*
 * Stands in for an attribution back-end in tests. Set-up calls become readable strings in one list
 * and tracked events go into another, both in call order, so a test can compare whole sequences.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/attribution/IAttributionSdk.h"

namespace testing_support {

// An attribution SDK that keeps its set-up calls and tracked events; it can be told to fail
// every event.
class RecordingAttributionSdk : public sdk::IAttributionSdk {
public:
    struct Event {
        std::string name;
        Values values;
    };

    void SetDeveloperKey(const std::string& devKey) override {
        setUp.push_back("SetDeveloperKey(" + devKey + ")");
    }
    void SetDebugMode(bool on) override {
        setUp.push_back(std::string("SetDebugMode(") + (on ? "true" : "false") + ")");
    }
    void SetAppId(const std::string& appId) override { setUp.push_back("SetAppId(" + appId + ")"); }
    void Start(const std::string& devKey, const std::string& callbackReceiver) override {
        setUp.push_back("Start(" + devKey + ", " + callbackReceiver + ")");
    }
    void TrackRichEvent(const std::string& name, const Values& values) override {
        // Throws before touching the journal or the list, so a failed event leaves no trace in
        // either.
        if (failWith)
            throw std::runtime_error(*failWith);
        if (journal)
            journal->push_back("attribution:" + name);
        events.push_back({name, values});
    }

    std::vector<std::string> setUp;
    std::vector<Event> events;
    std::optional<std::string> failWith;
    // Not owned, so the vector must outlive the tracking. Each kept event adds
    // "attribution:<name>", and null skips the note.
    std::vector<std::string>* journal = nullptr;
};

}  // namespace testing_support
