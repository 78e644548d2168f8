#pragma once

#include <memory>

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionDispatcher;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

// Bullet's simulation objects for one world: what the dynamics world needs, kept together so
// they are made and torn down in the right order.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    // Wakes the sleeping bodies near `object`, which is about to move or go: Bullet would
    // leave them hanging in the air.
    void WakeAround(const btCollisionObject& object);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
