/*
 * Runs a Box2D world beside the engine's objects and keeps the two in step. Components are
 * recorded by instance id, and most changes to them wait until StepPhysics. There, settings and
 * moved transforms go to the bodies first, because collider outlines are then converted into the
 * bodies' current frames. Masses follow once the fixtures exist, then forces, the Box2D step
 * itself, and finally the results are written back to components and transforms. Each collider
 * shapes the nearest registered body at or above its object, or gets a static body of its own.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/ConvexDecomposer.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDefaultGravity = -9.81f;
// Moves smaller than this between steps are float noise from the transform round trip.
constexpr float kPoseTolerance = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}

Vector2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}

// Box2D replaces a piece it cannot use by a 2 x 2 box, so such pieces never reach it.
bool UsablePiece(const std::vector<b2Vec2>& corners) {
    if (corners.size() < 3 || corners.size() > static_cast<size_t>(b2_maxPolygonVertices))
        return false;
    // Box2D welds corners closer than half its linear slop, which could leave fewer than three, so
    // a piece with any such pair is refused.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j)
            if (b2DistanceSquared(corners[i], corners[j]) < weld * weld)
                return false;
    double twiceArea = 0;
    for (size_t i = 0, n = corners.size(); i < n; ++i) {
        const b2Vec2 p = corners[(i + n - 1) % n], q = corners[i];
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    // Both sides are doubled: the area itself must exceed the slop squared.
    return twiceArea > 2.0 * b2_linearSlop * b2_linearSlop;
}

// Compared exactly, without tolerance, so the slightest change of position, rotation or scale
// counts as a move.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    static Pose Of(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }
    friend bool operator==(const Pose&, const Pose&) = default;
};

}  // namespace

struct Physics2DWorld::Impl {
    struct BodyRecord {
        Ref<Rigidbody2D> component;
        b2Body* body = nullptr;  // owned by the Box2D world
        bool massChanged = true;
    };
    // Once built, a record has either a bodyId or an ownBody, not both, and the fixtures belong to
    // that body. The id is looked up in `bodies` before use, so a body that is gone is simply not
    // found.
    struct ColliderRecord {
        Ref<PolygonCollider2D> component;
        uint64_t bodyId = 0;        // the Rigidbody2D shaped, or 0
        b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
        std::vector<b2Fixture*> fixtures;
        bool rebuild = true;
        Pose pose;  // the collider's pose when an own body was built
    };

    b2World world{b2Vec2(0.0f, kDefaultGravity)};
    // Ordered by id, so bodies are visited in creation order and runs repeat exactly.
    std::map<uint64_t, BodyRecord> bodies;
    std::map<uint64_t, ColliderRecord> colliders;

    // An object counts as below itself, so colliders on the body's own object are included.
    static bool Below(const GameObject& object, const GameObject& ancestor) {
        for (const GameObject* o = &object; o; o = o->parent())
            if (o == &ancestor)
                return true;
        return false;
    }

    void ClearFixtures(ColliderRecord& record) {
        if (record.ownBody) {
            // Destroying a body takes its fixtures along; only on a shared body must they be
            // removed one by one, since other colliders may have fixtures there.
            world.DestroyBody(record.ownBody);
            record.ownBody = nullptr;
        } else if (auto it = bodies.find(record.bodyId); it != bodies.end()) {
            for (b2Fixture* fixture : record.fixtures)
                it->second.body->DestroyFixture(fixture);
            // Fewer fixtures shift the balance and inertia, so the mass must be spread anew.
            it->second.massChanged = true;
        }
        record.fixtures.clear();
        record.bodyId = 0;
    }

    // Walks up from the collider's own object and takes the first Rigidbody2D that has a record
    // here. One without a record is passed over, so the collider can shape a body further up. `id`
    // is written only on success.
    BodyRecord* BodyFor(const PolygonCollider2D& collider, uint64_t& id) {
        for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
            if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>()) {
                if (auto it = bodies.find(rb->InstanceId()); it != bodies.end()) {
                    id = it->first;
                    return &it->second;
                }
            }
        }
        return nullptr;
    }

    void Build(ColliderRecord& record, PolygonCollider2D& collider) {
        // The old fixtures must go first: clearing needs the record's previous owner, which is
        // overwritten below.
        ClearFixtures(record);
        record.rebuild = false;
        collider.shapeChanged_ = false;
        const Transform& t = collider.transform();
        uint64_t bodyId = 0;
        b2Body* body = nullptr;
        if (BodyRecord* owner = BodyFor(collider, bodyId)) {
            body = owner->body;
            owner->massChanged = true;
            record.bodyId = bodyId;
        } else {
            // The own body stays at the origin without rotation, so its frame is world space and
            // the transform is baked into the corners. That is why a later move needs a rebuild
            // instead of a shift of the body.
            b2BodyDef def;
            def.type = b2_staticBody;
            body = world.CreateBody(&def);
            record.ownBody = body;
            record.pose = Pose::Of(t);
        }
        // Outline points go through the collider's transform into the body's frame.
        const b2Transform frame = body->GetTransform();
        for (const auto& path : collider.paths_) {
            std::vector<Vector2> outline;
            outline.reserve(path.size());
            for (const Vector2& p : path) {
                const Vector3 w = t.TransformPoint({p.x, p.y, 0.0f});
                outline.push_back(FromBox2D(b2MulT(frame, b2Vec2(w.x, w.y))));
            }
            for (const auto& piece :
                 ConvexDecomposer::Decompose(outline, b2_maxPolygonVertices, b2_linearSlop)) {
                std::vector<b2Vec2> corners;
                for (const Vector2& c : piece)
                    corners.push_back(ToBox2D(c));
                if (!UsablePiece(corners))
                    continue;
                b2PolygonShape shape;
                shape.Set(corners.data(), static_cast<int32>(corners.size()));
                b2FixtureDef fixture;
                fixture.shape = &shape;
                // Density 1 makes a fixture's mass equal its area, which gives ApplyMass the
                // proportions it scales to the component's mass.
                fixture.density = 1.0f;
                fixture.friction = 0.4f;
                // Box2D clones the shape, so the local one may go out of scope.
                record.fixtures.push_back(body->CreateFixture(&fixture));
            }
        }
    }

    // The body's mass is the component's, spread as the colliders' areas say.
    static void ApplyMass(b2Body& body, const Rigidbody2D& rb) {
        if (body.GetType() != b2_dynamicBody)
            return;
        // Recomputes mass, centre and inertia from the fixtures, undoing an earlier override, so
        // that the scaling below starts from plain areas.
        body.ResetMassData();
        b2MassData data;
        body.GetMassData(&data);
        const bool hasArea = body.GetFixtureList() != nullptr && data.mass > 0.0f;
        if (hasArea) {
            // Inertia grows in proportion to mass: colliders of area 4 on a body of mass 2 have
            // theirs halved. The centre of mass stays where the areas put it.
            data.I *= rb.mass_ / data.mass;
        } else {
            // Without area there is nothing to spread the mass over, so it sits at the body's
            // origin, and with no inertia torques do not turn the body.
            data.center.SetZero();
            data.I = 0.0f;
        }
        data.mass = rb.mass_;
        body.SetMassData(&data);
    }

    void PushBody(BodyRecord& record, Rigidbody2D& rb) {
        b2Body& body = *record.body;
        // The flags are taken and cleared together, so each change is pushed once.
        const uint32_t changes = rb.changes_;
        rb.changes_ = 0;
        if (changes & Rigidbody2D::kType) {
            // Box2D recomputes the mass data itself when the type or the fixed rotation changes,
            // which would lose the component's mass; hence massChanged in both cases.
            body.SetType(ToBox2D(rb.bodyType_));
            record.massChanged = true;
        }
        if (changes & Rigidbody2D::kFreezeRotation) {
            body.SetFixedRotation(rb.freezeRotation_);
            record.massChanged = true;
        }
        if (changes & Rigidbody2D::kMass)
            record.massChanged = true;
        if (changes & Rigidbody2D::kGravityScale)
            body.SetGravityScale(rb.gravityScale_);
        if (changes & Rigidbody2D::kDamping) {
            body.SetLinearDamping(rb.drag_);
            body.SetAngularDamping(rb.angularDrag_);
        }
        if (changes & Rigidbody2D::kVelocity)
            body.SetLinearVelocity(ToBox2D(rb.velocity_));
        // Box2D still turns a fixed-rotation body by its angular velocity.
        if (changes & (Rigidbody2D::kAngularVelocity | Rigidbody2D::kFreezeRotation))
            body.SetAngularVelocity(rb.freezeRotation_ ? 0.0f
                                                       : rb.angularVelocity_ * Mathf::Deg2Rad);

        // The synced pose is what the body and transform last agreed on, so a difference means the
        // transform was moved from outside. Angles are compared by DeltaAngle because Box2D does
        // not wrap its own: a synced 370 and a transform reading 10 are the same direction.
        const Transform& t = rb.transform();
        const Vector3 position = t.position();
        const float angle = t.eulerAngles().z;
        if (std::abs(position.x - rb.syncedPosition_.x) > kPoseTolerance ||
            std::abs(position.y - rb.syncedPosition_.y) > kPoseTolerance ||
            std::abs(Mathf::DeltaAngle(rb.syncedRotation_, angle)) > kPoseTolerance) {
            body.SetTransform({position.x, position.y}, angle * Mathf::Deg2Rad);
            // A resting body moved into the air must fall again.
            if (body.GetType() != b2_staticBody)
                body.SetAwake(true);
            // Remembered so that the same move is not applied again in the next step, which would
            // throw the body back.
            rb.syncedPosition_ = position;
            rb.syncedRotation_ = angle;
        }
    }

    static void PullBody(b2Body& body, Rigidbody2D& rb) {
        rb.velocity_ = FromBox2D(body.GetLinearVelocity());
        rb.angularVelocity_ = body.GetAngularVelocity() * Mathf::Rad2Deg;
        // Forces last for one step; whatever was gathered has been applied by now.
        rb.force_ = Vector2::zero();
        // Static and sleeping bodies have not moved, so their transforms are left alone. The
        // velocities above are still copied, so a body that fell asleep reports being at rest.
        if (body.GetType() == b2_staticBody || !body.IsAwake())
            return;
        Transform& t = rb.transform();
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle() * Mathf::Rad2Deg;
        // The simulation knows no depth, so the transform keeps its z.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle));
        // Recording what was just written keeps PushBody from taking it for a move by the game.
        rb.syncedPosition_ = {p.x, p.y};
        rb.syncedRotation_ = angle;
    }
};

Physics2DWorld::Physics2DWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world_.AddSystem(*this);
}

Physics2DWorld::~Physics2DWorld() {
    // Leaves the world's systems while impl_ still exists, since members are destroyed after this
    // body has run.
    world_.RemoveSystem(*this);
}

Physics2DWorld& Physics2DWorld::Of(World& world) {
    return world.Service<Physics2DWorld>();
}

Physics2DWorld* Physics2DWorld::Find(const World& world) {
    return world.FindService<Physics2DWorld>();
}

Vector2 Physics2DWorld::gravity() const {
    return FromBox2D(impl_->world.GetGravity());
}

void Physics2DWorld::SetGravity(Vector2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y))
        throw std::invalid_argument("gravity must be finite");
    impl_->world.SetGravity(ToBox2D(gravity));
}

// Includes the static bodies made for colliders without a Rigidbody2D, which appear only once a
// step has built them.
size_t Physics2DWorld::bodyCount() const {
    return static_cast<size_t>(impl_->world.GetBodyCount());
}

void Physics2DWorld::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    const Vector3 position = t.position();
    const float angle = t.eulerAngles().z;
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position.Set(position.x, position.y);
    def.angle = angle * Mathf::Deg2Rad;
    def.linearVelocity = ToBox2D(rb.velocity_);
    def.angularVelocity = rb.freezeRotation_ ? 0.0f : rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    // The definition above already carries these settings, so pending flags would only push them
    // twice. The mass is not part of it and waits for the next step through massChanged, the
    // `true` below.
    rb.changes_ = 0;
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = angle;
    impl_->bodies[rb.InstanceId()] = {Ref<Rigidbody2D>(rb), impl_->world.CreateBody(&def), true};
    // Colliders below may have been shaping a body further up, or their own.
    for (auto& [id, record] : impl_->colliders)
        if (PolygonCollider2D* c = record.component.Get();
            c && Impl::Below(c->gameObject(), rb.gameObject()))
            record.rebuild = true;
}

// Does nothing for a body that has no record. Its colliders are kept and marked, and the next step
// attaches them to a body further up or gives them a static one.
void Physics2DWorld::RemoveBody(Rigidbody2D& rb) {
    auto it = impl_->bodies.find(rb.InstanceId());
    if (it == impl_->bodies.end())
        return;
    for (auto& [id, record] : impl_->colliders) {
        if (record.bodyId != it->first)
            continue;
        // The fixtures go with the body.
        record.fixtures.clear();
        record.bodyId = 0;
        record.rebuild = true;
    }
    impl_->world.DestroyBody(it->second.body);
    impl_->bodies.erase(it);
}

void Physics2DWorld::AddCollider(PolygonCollider2D& collider) {
    Impl::ColliderRecord record;
    // A new record starts with rebuild set, so its fixtures are made in the next step, when the
    // bodies are up to date.
    record.component = collider;
    impl_->colliders[collider.InstanceId()] = std::move(record);
}

void Physics2DWorld::RemoveCollider(PolygonCollider2D& collider) {
    auto it = impl_->colliders.find(collider.InstanceId());
    if (it == impl_->colliders.end())
        return;
    // Must come before the erase, as the record holds the pointers needed to take the fixtures out
    // of Box2D.
    impl_->ClearFixtures(it->second);
    impl_->colliders.erase(it);
}

void Physics2DWorld::StepPhysics(double fixedSeconds) {
    Impl& impl = *impl_;
    for (auto it = impl.bodies.begin(); it != impl.bodies.end();) {
        Rigidbody2D* rb = it->second.component.Get();
        // A component can be gone while its record remains; the body is then destroyed here,
        // before anything below dereferences the component.
        if (!rb) {
            impl.world.DestroyBody(it->second.body);
            it = impl.bodies.erase(it);
            continue;
        }
        impl.PushBody(it->second, *rb);
        ++it;
    }
    for (auto it = impl.colliders.begin(); it != impl.colliders.end();) {
        Impl::ColliderRecord& record = it->second;
        PolygonCollider2D* collider = record.component.Get();
        if (!collider) {
            impl.ClearFixtures(record);
            it = impl.colliders.erase(it);
            continue;
        }
        // A collider of its own is a static obstacle; follow its transform when code moves it.
        const bool moved = record.ownBody && !(Pose::Of(collider->transform()) == record.pose);
        // Three reasons to rebuild: the owning body came or went, the outline was edited, or a
        // static obstacle was moved. Otherwise the fixtures are kept from step to step.
        if (record.rebuild || collider->shapeChanged_ || moved)
            impl.Build(record, *collider);
        ++it;
    }
    for (auto& [id, record] : impl.bodies) {
        Rigidbody2D& rb = *record.component;
        // Has to follow the collider loop, because Build and ClearFixtures set this flag and the
        // inertia depends on the finished fixtures.
        if (record.massChanged) {
            Impl::ApplyMass(*record.body, rb);
            record.massChanged = false;
        }
        // Applying a force wakes the body, so a zero force is skipped to let resting bodies sleep.
        if (rb.force_.x != 0.0f || rb.force_.y != 0.0f)
            record.body->ApplyForceToCenter(ToBox2D(rb.force_), true);
    }

    impl.world.Step(static_cast<float>(fixedSeconds), velocityIterations, positionIterations);

    for (auto& [id, record] : impl.bodies)
        Impl::PullBody(*record.body, *record.component);
}

}  // namespace engine
