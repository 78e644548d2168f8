#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A scripted component: per-frame callbacks and routines.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return enabled_; }

    // Runs the routine's first step now; later steps follow its waits. The routine stops when
    // this component is destroyed or its object deactivated.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    virtual void Start() {}
    // The base versions only take the behaviour off the world's per-frame lists, so a class that
    // does not override them costs one call in its lifetime.
    virtual void Update() { DropCallback(kUpdate); }
    virtual void LateUpdate() { DropCallback(kLateUpdate); }
    virtual void FixedUpdate() { DropCallback(kFixedUpdate); }

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    // The per-frame callbacks; each has its own list in the world.
    enum Callback : uint8_t { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kCallbackCount = 3 };

    void DropCallback(Callback callback);
    // Whether the world's per-frame loops should call this behaviour now.
    bool Registered() const;
    bool Due() const { return isActiveAndEnabled() && started_; }

    bool enabled_ = true;
    bool started_ = false;
    int32_t listIndex_[kCallbackCount] = {-1, -1, -1};  // places in the world's lists
    uint32_t routineCount_ = 0;
};

}  // namespace engine
