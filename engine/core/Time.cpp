/*
 * Forwards each clock query to the world current at the time of the call, which throws
 * std::logic_error if no world is running.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

double Time::time() {
    return World::Current().time();
}
float Time::deltaTime() {
    return static_cast<float>(World::Current().deltaTime());
}
int64_t Time::frameCount() {
    return World::Current().frameCount();
}
float Time::fixedDeltaTime() {
    return static_cast<float>(World::Current().fixedStep());
}
double Time::realtimeSinceStartup() {
    return World::Current().time();
}

}  // namespace engine
