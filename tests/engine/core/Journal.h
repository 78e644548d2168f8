/*
 * Gives tests a behaviour that appends each lifecycle callback it receives to one process-wide
 * list, so callback order across several objects can be compared at once.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// Behaviours that write each callback they get into a shared journal, as "label:Callback".
namespace journal_test {

inline std::vector<std::string>& Journal() {
    // Being static, the list keeps its entries from one test to the next until cleared.
    static std::vector<std::string> entries;
    return entries;
}

class Recorder : public engine::Behaviour {
public:
    std::string label = "r";

    void Note(const std::string& what) const { Journal().push_back(label + ":" + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace journal_test
