#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"

namespace engine {

// Active while a hierarchy is being copied: records original -> copy for every copied object and
// every Ref copied along, then points those Refs that aimed inside the original at the copy.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    static CloneScope* Current();

    void Map(const Object& original, Object& copy);
    void Track(RefBase* ref) { refs_.insert(ref); }
    void Untrack(RefBase* ref) { refs_.erase(ref); }
    // Rewrites the tracked references and ends tracking.
    void Remap();

private:
    CloneScope* previous_;
    bool ended_ = false;
    std::unordered_map<uint32_t, Object*> copies_;  // by the original's slot
    std::unordered_set<RefBase*> refs_;
};

}  // namespace engine
