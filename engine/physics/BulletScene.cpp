/*
 * Wires up a Bullet dynamics world with zero world gravity and wakes sleeping bodies around a
 * given object. The parts refer to one another by raw pointer, so the world is built last from the
 * other four and, as the last member, is destroyed first.
 */
#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

BulletScene::BulletScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    // Bodies get their gravity one by one (each may opt out), never from the world.
    world_->setGravity(btVector3(0, 0, 0));
}

BulletScene::~BulletScene() = default;

void BulletScene::WakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && !other->isStaticOrKinematicObject())
                other->activate(true);
            return true;
        }
    } waker;
    waker.self = &object;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // Resting contacts sit within Bullet's contact margin of the surface.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    // The box is taken from the object's current transform, so a caller that moves it has to call
    // once before and once after to reach the bodies at both places.
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

}  // namespace engine
