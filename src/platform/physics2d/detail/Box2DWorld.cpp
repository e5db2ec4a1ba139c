#include "platform/physics2d/detail/Box2DWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/DistanceJoint2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Joint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

namespace {

constexpr float kMinSize = b2_linearSlop;

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Collider2DSlot* SlotOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DSlot*>(f->GetUserData().pointer);
}

std::string ObjectName(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

glm::vec2 Rotate(const glm::vec2& v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    if (p.size() < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        if (std::abs(c) < 1e-9f) continue;
        if (sign == 0) sign = c;
        if (c * sign < 0) return false;
    }
    return sign != 0;
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Splits a simple polygon (counter-clockwise) into triangles by clipping ears.
std::vector<std::array<glm::vec2, 3>> Triangulate(std::vector<glm::vec2> p) {
    std::vector<std::array<glm::vec2, 3>> out;
    size_t guard = 0;
    while (p.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const glm::vec2& a = p[(i + p.size() - 1) % p.size()];
            const glm::vec2& b = p[i];
            const glm::vec2& c = p[(i + 1) % p.size()];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k) {
                const glm::vec2& q = p[k];
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// A polygon Box2D accepts: at least three corners apart by more than the welding distance and
// some area.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t k = i + 1; k < pts.size(); ++k)
            if (b2DistanceSquared(pts[i], pts[k]) < 4.0f * b2_linearSlop * b2_linearSlop) return false;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::abs(area) > 1e-6f;
}

}  // namespace

float AngleOf(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

bool QueryFilter2D::Accepts(Collider2D* c) const {
    if (!c) return false;
    int layer = c->gameObject()->layer();
    if (layer < 0 || layer >= 32 ||
        !((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u))
        return false;
    return hitTriggers || !c->isTrigger();
}

bool Box2DWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2DSlot* sa = SlotOf(a);
    Collider2DSlot* sb = SlotOf(b);
    return sa && sb && matrix.Collides(sa->layer, sb->layer);
}

// ---------------------------------------------------------------------------------------------

Box2DWorld::Box2DWorld(const PhysicsSettings& settings, const LayerCollisionMatrix& matrix)
    : settings_(settings), matrix_(matrix), filter_(matrix) {
    world_ = std::make_unique<b2World>(ToB2(settings_.gravity2D));
    world_->SetContactFilter(&filter_);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

Box2DWorld::~Box2DWorld() {
    for (auto& j : joints_)
        if (j->joint) j->joint->slot_ = nullptr;
    for (auto& c : colliders_)
        if (c->collider) c->collider->slot_ = nullptr;
    for (auto& b : bodies_)
        if (b->rb) b->rb->slot_ = nullptr;
    world_.reset();  // takes every body, fixture and joint with it
}

void Box2DWorld::AddBody(Rigidbody2D* rb) {
    if (rb->slot_) return;
    auto slot = std::make_unique<Body2DSlot>();
    Body2DSlot& b = *slot;
    b.world = this;
    b.rb = rb;
    Transform& t = rb->transform();
    b2BodyDef def;
    glm::vec3 p = t.position();
    def.position = b2Vec2(p.x, p.y);
    def.angle = AngleOf(t.rotation());
    if (!std::isfinite(def.position.x) || !std::isfinite(def.position.y) || !std::isfinite(def.angle)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite position", ObjectName(rb)));
        def.position = b2Vec2(0, 0);
        def.angle = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_->CreateBody(&def);
    b.frozen = ToGlm(def.position);
    b.versionSeen = t.version();
    ApplyBodySettings(b);
    if (rb->bodyType() == RigidbodyType2D::Dynamic) {
        b.body->SetLinearVelocity(ToB2(rb->velocity_));
        b.body->SetAngularVelocity(glm::radians(rb->angularVelocity_));
    }
    rb->slot_ = &b;
    bodies_.push_back(std::move(slot));
    MarkBodyDirty(b);
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->slot_) MarkColliderDirty(*c->slot_);
    MarkJointsOf(rb);
}

void Box2DWorld::RemoveBody(Rigidbody2D* rb, bool quiet) {
    Body2DSlot* b = rb->slot_;
    if (!b) return;
    rb->velocity_ = ToGlm(b->body->GetLinearVelocity());
    rb->angularVelocity_ = glm::degrees(b->body->GetAngularVelocity());
    auto joints = b->joints;
    for (Joint2DSlot* j : joints) {
        DestroyJoint(*j);
        if (!quiet) MarkJointDirty(*j);
    }
    for (Collider2DSlot* c : b->colliders) {
        c->fixtures.clear();  // they go with the body
        c->owner = nullptr;
        if (!quiet) MarkColliderDirty(*c);
    }
    WakeTouching(b->body);
    world_->DestroyBody(b->body);
    std::erase(dirtyBodies_, b);
    std::erase(writeList_, b);
    rb->slot_ = nullptr;
    std::erase_if(bodies_, [b](const std::unique_ptr<Body2DSlot>& p) { return p.get() == b; });
}

void Box2DWorld::BodySettingsChanged(Body2DSlot& b) {
    ApplyBodySettings(b);
    MarkBodyDirty(b);
}

void Box2DWorld::ApplyBodySettings(Body2DSlot& b) {
    Rigidbody2D* rb = b.rb;
    b2BodyType type = rb->bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb->bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
    if (b.body->GetType() != type) b.body->SetType(type);
    b.body->SetLinearDamping(rb->linearDrag());
    b.body->SetAngularDamping(rb->angularDrag());
    b.body->SetGravityScale(rb->gravityScale());
    bool fixed = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
    if (b.body->IsFixedRotation() != fixed) b.body->SetFixedRotation(fixed);
    b.body->SetAwake(true);
}

void Box2DWorld::ApplyMass(Body2DSlot& b) {
    b.massDirty = false;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float mass = b.rb->mass() > 0 && std::isfinite(b.rb->mass()) ? b.rb->mass() : 1.0f;
    bool hasShapes = b.body->GetFixtureList() != nullptr && md.mass > 0;
    float c2 = b2Dot(md.center, md.center);
    // The colliders give the shape of the mass; the body's mass field gives the amount.
    float centralInertia = hasShapes ? (md.I - md.mass * c2) * (mass / md.mass) : 0.1f * mass;
    if (!hasShapes) md.center.SetZero();
    md.mass = mass;
    md.I = b.body->IsFixedRotation() ? 0.0f : centralInertia + mass * b2Dot(md.center, md.center);
    b.body->SetMassData(&md);
}

void Box2DWorld::AddCollider(Collider2D* c) {
    if (c->slot_) return;
    auto slot = std::make_unique<Collider2DSlot>();
    slot->world = this;
    slot->collider = c;
    c->slot_ = slot.get();
    Collider2DSlot& s = *slot;
    colliders_.push_back(std::move(slot));
    MarkColliderDirty(s);
}

void Box2DWorld::RemoveCollider(Collider2D* c, bool quiet) {
    Collider2DSlot* s = c->slot_;
    if (!s) return;
    DestroyFixtures(*s, !quiet);
    if (s->owner) {
        std::erase(s->owner->colliders, s);
        MarkBodyDirty(*s->owner);
    }
    DropPairsOf(c);
    std::erase(dirtyColliders_, s);
    c->slot_ = nullptr;
    std::erase_if(colliders_, [s](const std::unique_ptr<Collider2DSlot>& p) { return p.get() == s; });
}

void Box2DWorld::ColliderChanged(Collider2DSlot& s) {
    MarkColliderDirty(s);
}

void Box2DWorld::AddJoint(Joint2D* j) {
    if (j->slot_) return;
    auto slot = std::make_unique<Joint2DSlot>();
    slot->world = this;
    slot->joint = j;
    j->slot_ = slot.get();
    Joint2DSlot& js = *slot;
    joints_.push_back(std::move(slot));
    MarkJointDirty(js);
}

void Box2DWorld::RemoveJoint(Joint2D* j) {
    Joint2DSlot* s = j->slot_;
    if (!s) return;
    DestroyJoint(*s);
    std::erase(dirtyJoints_, s);
    for (auto& br : breaks_)
        if (br.joint == j) br.joint = nullptr;
    j->slot_ = nullptr;
    std::erase_if(joints_, [s](const std::unique_ptr<Joint2DSlot>& p) { return p.get() == s; });
}

void Box2DWorld::JointChanged(Joint2DSlot& j) {
    MarkJointDirty(j);
}

void Box2DWorld::MarkColliderDirty(Collider2DSlot& s) {
    s.dirty = true;
    if (!s.inList) {
        s.inList = true;
        dirtyColliders_.push_back(&s);
    }
}

void Box2DWorld::MarkBodyDirty(Body2DSlot& b) {
    b.massDirty = true;
    if (!b.inList) {
        b.inList = true;
        dirtyBodies_.push_back(&b);
    }
}

void Box2DWorld::MarkJointDirty(Joint2DSlot& j) {
    if (j.broken) return;
    j.dirty = true;
    if (!j.inList) {
        j.inList = true;
        dirtyJoints_.push_back(&j);
    }
}

void Box2DWorld::MarkJointsOf(Rigidbody2D* rb) {
    for (auto& j : joints_)
        if (j->joint->gameObject() == rb->gameObject() || j->joint->connectedBody() == rb) MarkJointDirty(*j);
}

Body2DSlot* Box2DWorld::NearestBody(Collider2D* c) const {
    for (SceneObject* o = c->gameObject(); o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->slot_) return rb->slot_;
    return nullptr;
}

void Box2DWorld::WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void Box2DWorld::WakeIn(const b2AABB& box) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world_->QueryAABB(&waker, box);
}

// ---------------------------------------------------------------------------------------------
// Fixtures

void Box2DWorld::ComputeColliderPose(Collider2DSlot& s, const Body2DSlot& owner) const {
    Transform& ct = s.collider->transform();
    Transform& bt = owner.rb->transform();
    if (&ct == &bt) {
        s.posInOwner = glm::vec2(0.0f);
        s.angleInOwner = 0;
        return;
    }
    float bodyAngle = AngleOf(bt.rotation());
    glm::vec3 d = ct.position() - bt.position();
    s.posInOwner = Rotate(glm::vec2(d.x, d.y), -bodyAngle);
    s.angleInOwner = AngleOf(ct.rotation()) - bodyAngle;
}

void Box2DWorld::DestroyFixtures(Collider2DSlot& s, bool wake) {
    for (b2Fixture* f : s.fixtures) {
        b2Body* body = f->GetBody();
        if (wake) WakeTouching(body);
        body->DestroyFixture(f);
    }
    s.fixtures.clear();
    if (s.ownBody) {
        if (wake) WakeTouching(s.ownBody);
        world_->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }
}

void Box2DWorld::BuildFixtures(Collider2DSlot& s) {
    Collider2D* c = s.collider;
    Transform& ct = c->transform();
    s.versionSeen = ct.version();
    s.parentSeen = ct.parent();
    s.scaleSeen = ct.lossyScale();
    s.layer = c->gameObject()->layer();
    b2Body* body;
    glm::vec2 origin(0.0f);
    float turn = 0;
    if (s.owner) {
        ComputeColliderPose(s, *s.owner);
        body = s.owner->body;
        origin = s.posInOwner;
        turn = s.angleInOwner;
    } else {
        b2BodyDef def;
        glm::vec3 p = ct.position();
        def.position = b2Vec2(p.x, p.y);
        def.angle = AngleOf(ct.rotation());
        if (!std::isfinite(def.position.x) || !std::isfinite(def.position.y) || !std::isfinite(def.angle)) {
            Log::Error(
                fmt::format("{} on '{}': refused a non-finite position", c->TypeName(), ObjectName(c)));
            def.position.SetZero();
            def.angle = 0;
        }
        s.ownBody = world_->CreateBody(&def);
        body = s.ownBody;
    }
    glm::vec2 scale(std::abs(s.scaleSeen.x), std::abs(s.scaleSeen.y));
    if (!Finite(scale)) scale = glm::vec2(1.0f);
    auto toBody = [&](const glm::vec2& local) { return ToB2(origin + Rotate(local * scale, turn)); };

    Collider2DShape d = c->Shape();
    const PhysicsMaterial2D* m = c->sharedMaterial().get();
    static const PhysicsMaterial2D kDefault;
    if (!m) m = &kDefault;
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = m->friction;
    fd.restitution = m->bounciness;
    fd.isSensor = c->isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        s.fixtures.push_back(body->CreateFixture(&fd));
    };
    switch (d.kind) {
        case Collider2DShape::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = ToB2(origin + Rotate(d.offset * scale, turn));
            circle.m_radius = std::max(kMinSize, d.radius * std::max(scale.x, scale.y));
            add(circle);
            break;
        }
        case Collider2DShape::Kind::Box: {
            b2PolygonShape box;
            float hx = std::max(kMinSize, 0.5f * d.size.x * scale.x);
            float hy = std::max(kMinSize, 0.5f * d.size.y * scale.y);
            box.SetAsBox(hx, hy, ToB2(origin + Rotate(d.offset * scale, turn)), turn);
            add(box);
            break;
        }
        case Collider2DShape::Kind::Polygon: {
            std::vector<glm::vec2> pts;
            if (d.points)
                for (const glm::vec2& p : *d.points)
                    if (Finite(p)) pts.push_back(p + d.offset);
            if (scale.x * scale.y < 0) std::reverse(pts.begin(), pts.end());
            if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
            std::vector<std::vector<glm::vec2>> pieces;
            if (IsConvex(pts) && pts.size() <= b2_maxPolygonVertices) {
                pieces.push_back(pts);
            } else {
                for (auto& tri : Triangulate(pts)) pieces.push_back({tri[0], tri[1], tri[2]});
            }
            for (auto& piece : pieces) {
                std::vector<b2Vec2> v;
                for (const glm::vec2& p : piece) v.push_back(toBody(p));
                if (!UsablePolygon(v)) continue;
                b2PolygonShape poly;
                poly.Set(v.data(), static_cast<int32>(v.size()));
                add(poly);
            }
            // An empty outline is a collider with nothing to collide (a rope cut away); only a
            // given outline that makes no polygon is a fault.
            if (s.fixtures.empty() && !pts.empty())
                Log::Error(fmt::format("PolygonCollider2D on '{}' has no usable outline", ObjectName(c)));
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void Box2DWorld::DestroyJoint(Joint2DSlot& j) {
    if (!j.handle) return;
    if (j.a) {
        std::erase(j.a->joints, &j);
        j.a->body->SetAwake(true);
    }
    if (j.b) {
        std::erase(j.b->joints, &j);
        j.b->body->SetAwake(true);
    }
    world_->DestroyJoint(j.handle);
    j.handle = nullptr;
    j.a = j.b = nullptr;
}

void Box2DWorld::BuildJoint(Joint2DSlot& j) {
    Joint2D* joint = j.joint;
    Rigidbody2D* rbA = joint->gameObject()->GetComponent<Rigidbody2D>();
    if (!rbA || !rbA->slot_) {
        if (!rbA && !j.reportedMissingBody)
            Log::Error(fmt::format("{} on '{}' needs a Rigidbody2D on the same object", joint->TypeName(),
                                   ObjectName(joint)));
        j.reportedMissingBody = true;
        return;
    }
    Rigidbody2D* rbB = joint->connectedBody();
    Body2DSlot* A = rbA->slot_;
    Body2DSlot* B = rbB ? rbB->slot_ : nullptr;
    if (rbB && !B) return;  // waits until the connected body is in the world
    if (A == B) {
        Log::Error(
            fmt::format("{} on '{}' is connected to its own body", joint->TypeName(), ObjectName(joint)));
        return;
    }
    glm::vec3 aw = joint->transform().TransformPoint(glm::vec3(joint->anchor_, 0.0f));
    glm::vec2 anchorWorld(aw.x, aw.y);
    if (joint->autoConfigureConnectedAnchor_ && !joint->connectedAnchorComputed_) {
        glm::vec3 local = rbB ? rbB->transform().InverseTransformPoint(aw) : aw;
        joint->connectedAnchor_ = glm::vec2(local.x, local.y);
        joint->connectedAnchorComputed_ = true;
    }
    glm::vec2 connectedWorld = joint->connectedAnchor_;
    if (rbB) {
        glm::vec3 cw = rbB->transform().TransformPoint(glm::vec3(joint->connectedAnchor_, 0.0f));
        connectedWorld = glm::vec2(cw.x, cw.y);
    }
    if (!Finite(anchorWorld) || !Finite(connectedWorld)) {
        Log::Error(
            fmt::format("{} on '{}': refused a non-finite anchor", joint->TypeName(), ObjectName(joint)));
        return;
    }
    b2Body* bodyA = B ? B->body : ground_;  // Box2D's A is the connection, B the joint's own body
    b2Body* bodyB = A->body;
    if (auto* hinge = dynamic_cast<HingeJoint2D*>(joint)) {
        b2RevoluteJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(connectedWorld));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(anchorWorld));
        d.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        d.enableLimit = hinge->useLimits_ && hinge->limits_.max >= hinge->limits_.min;
        d.lowerAngle = glm::radians(hinge->limits_.min);
        d.upperAngle = glm::radians(hinge->limits_.max);
        d.enableMotor = hinge->useMotor_;
        d.motorSpeed = glm::radians(hinge->motor_.motorSpeed);
        d.maxMotorTorque = hinge->motor_.maxMotorTorque;
        d.collideConnected = joint->enableCollision_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.handle = world_->CreateJoint(&d);
    } else if (auto* dist = dynamic_cast<DistanceJoint2D*>(joint)) {
        if (dist->autoConfigureDistance_ && !dist->distanceComputed_) {
            dist->distance_ = glm::length(anchorWorld - connectedWorld);
            dist->distanceComputed_ = true;
        }
        b2DistanceJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(connectedWorld));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(anchorWorld));
        d.length = std::max(dist->distance_, b2_linearSlop);
        d.minLength = dist->maxDistanceOnly_ ? b2_linearSlop : d.length;
        d.maxLength = d.length;
        d.stiffness = 0;
        d.damping = 0;
        d.collideConnected = joint->enableCollision_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.handle = world_->CreateJoint(&d);
    } else {
        return;
    }
    j.a = A;
    j.b = B;
    A->joints.push_back(&j);
    if (B) B->joints.push_back(&j);
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
}

void Box2DWorld::BreakJoint(Joint2DSlot& j, float force) {
    DestroyJoint(j);
    j.broken = true;
    breaks_.push_back({j.joint, force});
}

// ---------------------------------------------------------------------------------------------
// Sync and step

void Box2DWorld::FlushColliders() {
    while (!dirtyColliders_.empty()) {
        auto list = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (Collider2DSlot* s : list) {
            s->inList = false;
            if (!s->dirty) continue;
            s->dirty = false;
            DestroyFixtures(*s, true);
            Body2DSlot* owner = NearestBody(s->collider);
            if (s->owner != owner) {
                if (s->owner) {
                    std::erase(s->owner->colliders, s);
                    MarkBodyDirty(*s->owner);
                }
                s->owner = owner;
                if (owner) owner->colliders.push_back(s);
            }
            BuildFixtures(*s);
            if (owner) MarkBodyDirty(*owner);
        }
    }
}

void Box2DWorld::FlushBodies() {
    auto list = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (Body2DSlot* b : list) {
        b->inList = false;
        if (b->massDirty) ApplyMass(*b);
    }
}

void Box2DWorld::FlushJoints() {
    auto list = std::move(dirtyJoints_);
    dirtyJoints_.clear();
    for (Joint2DSlot* j : list) {
        j->inList = false;
        if (!j->dirty || j->broken) continue;
        j->dirty = false;
        DestroyJoint(*j);
        BuildJoint(*j);
    }
}

void Box2DWorld::SyncPoses() {
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        Transform& t = b.rb->transform();
        if (t.version() != b.versionSeen) {
            b.versionSeen = t.version();
            glm::vec3 p = t.position();
            float angle = AngleOf(t.rotation());
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
                Log::Error(
                    fmt::format("Rigidbody2D on '{}': refused a non-finite position", ObjectName(b.rb)));
                b2Vec2 cur = b.body->GetPosition();
                t.SetPosition({cur.x, cur.y, std::isfinite(p.z) ? p.z : 0.0f});
                t.SetRotation(glm::angleAxis(b.body->GetAngle(), glm::vec3(0, 0, 1)));
                b.versionSeen = t.version();
            } else if (b.body->GetType() == b2_kinematicBody) {
                b.hasTargetPos = b.hasTargetAngle = true;
                b.targetPos = glm::vec2(p.x, p.y);
                b.targetAngle = angle;
            } else {
                b.body->SetTransform(b2Vec2(p.x, p.y), angle);
                b.body->SetAwake(true);
                b.frozen = glm::vec2(p.x, p.y);
            }
        }
        for (Collider2DSlot* c : b.colliders) {
            Transform& ct = c->collider->transform();
            int layer = c->collider->gameObject()->layer();
            if (layer != c->layer) {
                c->layer = layer;
                for (b2Fixture* f : c->fixtures) f->Refilter();
            }
            if (ct.version() == c->versionSeen) continue;
            c->versionSeen = ct.version();
            if (&ct == &t && ct.lossyScale() == c->scaleSeen) continue;
            glm::vec2 oldPos = c->posInOwner;
            float oldAngle = c->angleInOwner;
            ComputeColliderPose(*c, b);
            if (ct.parent() != c->parentSeen || ct.lossyScale() != c->scaleSeen ||
                glm::length(oldPos - c->posInOwner) > 1e-5f || std::abs(oldAngle - c->angleInOwner) > 1e-6f)
                MarkColliderDirty(*c);
        }
    }
    for (auto& cp : colliders_) {
        Collider2DSlot& s = *cp;
        if (!s.ownBody || s.dirty) continue;
        Transform& ct = s.collider->transform();
        int layer = s.collider->gameObject()->layer();
        if (layer != s.layer) {
            s.layer = layer;
            for (b2Fixture* f : s.fixtures) f->Refilter();
        }
        if (ct.version() == s.versionSeen) continue;
        s.versionSeen = ct.version();
        if (ct.parent() != s.parentSeen || ct.lossyScale() != s.scaleSeen) {
            MarkColliderDirty(s);
            continue;
        }
        glm::vec3 p = ct.position();
        float angle = AngleOf(ct.rotation());
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) continue;
        WakeTouching(s.ownBody);
        s.ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
        for (b2Fixture* f : s.fixtures) WakeIn(f->GetAABB(0));
    }
}

void Box2DWorld::Sync() {
    FlushColliders();
    FlushBodies();
    SyncPoses();
    FlushColliders();
    FlushBodies();
    FlushJoints();
}

void Box2DWorld::Step(float dt) {
    lastDt_ = dt;
    Sync();
    PreStep(dt);
    world_->Step(dt, settings_.velocityIterations2D, settings_.positionIterations2D);
    PostStep(dt);
    DispatchPairs();
    DispatchJointBreaks();
}

void Box2DWorld::PreStep(float dt) {
    for (auto& j : joints_)
        if (j->handle && j->joint->breakForce_ < 0) BreakJoint(*j, 0.0f);
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        b2Body& body = *b.body;
        if (body.GetType() == b2_kinematicBody && (b.hasTargetPos || b.hasTargetAngle)) {
            // A kinematic move becomes the velocity that carries the body there in this step.
            glm::vec2 pos = ToGlm(body.GetPosition());
            glm::vec2 target = b.hasTargetPos ? b.targetPos : pos;
            float angle = b.hasTargetAngle ? b.targetAngle : body.GetAngle();
            body.SetLinearVelocity(ToB2((target - pos) / dt));
            body.SetAngularVelocity((angle - body.GetAngle()) / dt);
            body.SetAwake(true);
            b.moving = true;
        }
        RigidbodyConstraints2D k = b.rb->constraints();
        if (body.GetType() == b2_dynamicBody && k != RigidbodyConstraints2D::None) {
            b2Vec2 v = body.GetLinearVelocity();
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            body.SetLinearVelocity(v);
        }
        b.preVelocity = ToGlm(body.GetLinearVelocity());
    }
}

void Box2DWorld::PostStep(float dt) {
    for (auto& j : joints_) {
        if (!j->handle) continue;
        Joint2D* joint = j->joint;
        if (joint->breakForce_ >= kUnbreakable && joint->breakTorque_ >= kUnbreakable) continue;
        float force = j->handle->GetReactionForce(1.0f / dt).Length();
        float torque = std::abs(j->handle->GetReactionTorque(1.0f / dt));
        if (force > joint->breakForce_ || torque > joint->breakTorque_) BreakJoint(*j, force);
    }
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        b2Body& body = *b.body;
        if (b.moving) {
            body.SetTransform(b.hasTargetPos ? ToB2(b.targetPos) : body.GetPosition(),
                              b.hasTargetAngle ? b.targetAngle : body.GetAngle());
            body.SetLinearVelocity(b2Vec2(0, 0));
            body.SetAngularVelocity(0);
            b.moving = b.hasTargetPos = b.hasTargetAngle = false;
            writeList_.push_back(&b);
            continue;
        }
        if (body.GetType() != b2_dynamicBody || !body.IsAwake()) continue;
        b2Vec2 p = body.GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body.GetAngle())) {
            Log::Error(fmt::format("Rigidbody2D on '{}' left the simulation's range; it is stopped",
                                   ObjectName(b.rb)));
            body.SetTransform(ToB2(b.frozen), 0);
            body.SetLinearVelocity(b2Vec2(0, 0));
            body.SetAngularVelocity(0);
        }
        RigidbodyConstraints2D k = b.rb->constraints();
        if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX) ||
            HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) {
            b2Vec2 q = body.GetPosition();
            b2Vec2 v = body.GetLinearVelocity();
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX)) q.x = b.frozen.x, v.x = 0;
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) q.y = b.frozen.y, v.y = 0;
            body.SetTransform(q, body.GetAngle());
            body.SetLinearVelocity(v);
        }
        writeList_.push_back(&b);
    }
    CollectPairs();
    WriteBack();
}

void Box2DWorld::WriteBack() {
    if (writeList_.empty()) return;
    std::vector<std::pair<int, Body2DSlot*>> order;
    order.reserve(writeList_.size());
    for (Body2DSlot* b : writeList_) order.emplace_back(Depth(b->rb->transform()), b);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
        Transform& t = b->rb->transform();
        b2Vec2 p = b->body->GetPosition();
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(glm::angleAxis(b->body->GetAngle(), glm::vec3(0, 0, 1)));
    }
    for (auto& [depth, b] : order) {
        b->versionSeen = b->rb->transform().version();
        for (Collider2DSlot* c : b->colliders) c->versionSeen = c->collider->transform().version();
    }
    writeList_.clear();
}

void Box2DWorld::SetGravity(const glm::vec2& g) {
    world_->SetGravity(ToB2(g));
    for (auto& b : bodies_) b->body->SetAwake(true);
}

void Box2DWorld::RefreshFilters() {
    for (auto& c : colliders_)
        for (b2Fixture* f : c->fixtures) f->Refilter();
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Box2DWorld::DropPairsOf(Collider2D* c) {
    for (size_t i = 0; i < pairCount_; ++i)
        if (pairs_[i].a == c || pairs_[i].b == c) {
            pairs_[i].dead = true;
            pairIndex_.erase(pairs_[i].key);
        }
    for (size_t i = 0; i < previousCount_; ++i)
        if (previous_[i].a == c || previous_[i].b == c) {
            previous_[i].dead = true;
            previousIndex_.erase(previous_[i].key);
        }
}

void Box2DWorld::ForgetPairs() {
    pairCount_ = previousCount_ = 0;
    pairIndex_.clear();
    previousIndex_.clear();
    breaks_.clear();
}

void Box2DWorld::CollectPairs() {
    std::swap(pairs_, previous_);
    std::swap(pairIndex_, previousIndex_);
    previousCount_ = pairCount_;
    pairCount_ = 0;
    pairIndex_.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2DSlot* s0 = SlotOf(c->GetFixtureA());
        Collider2DSlot* s1 = SlotOf(c->GetFixtureB());
        if (!s0 || !s1 || s0 == s1) continue;
        Collider2D* c0 = s0->collider;
        Collider2D* c1 = s1->collider;
        bool swapped = c0->GetInstanceID() > c1->GetInstanceID();
        Collider2D* a = swapped ? c1 : c0;
        Collider2D* b = swapped ? c0 : c1;
        PairKey key{a->GetInstanceID(), b->GetInstanceID()};
        auto [it, inserted] = pairIndex_.try_emplace(key, pairCount_);
        if (!inserted) continue;  // another fixture of the same two colliders
        if (pairCount_ == pairs_.size()) pairs_.emplace_back();
        Pair& p = pairs_[pairCount_++];
        p.key = key;
        p.a = a;
        p.b = b;
        Body2DSlot* ba = (swapped ? s1 : s0)->owner;
        Body2DSlot* bb = (swapped ? s0 : s1)->owner;
        p.velocityA = ba ? ba->preVelocity : glm::vec2(0.0f);
        p.velocityB = bb ? bb->preVelocity : glm::vec2(0.0f);
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        p.dead = false;
        p.count = 0;
        if (p.trigger) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        p.count = c->GetManifold()->pointCount;
        p.normalAB = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal);
        for (int i = 0; i < p.count; ++i) {
            p.points[i] = ToGlm(wm.points[i]);
            p.separations[i] = wm.separations[i];
        }
    }
}

void Box2DWorld::FillCollision(Collision2D& out, const Pair& p, bool sideA, bool withPoints) const {
    Collider2D* self = sideA ? p.a : p.b;
    Collider2D* other = sideA ? p.b : p.a;
    Body2DSlot* selfBody = self->slot_ ? self->slot_->owner : nullptr;
    Body2DSlot* otherBody = other->slot_ ? other->slot_->owner : nullptr;
    out.collider = other;
    out.otherCollider = self;
    out.rigidbody = otherBody ? otherBody->rb : nullptr;
    out.otherRigidbody = selfBody ? selfBody->rb : nullptr;
    out.gameObject = other->gameObject();
    out.contacts.clear();
    if (withPoints)
        for (int i = 0; i < p.count; ++i) {
            ContactPoint2D cp;
            cp.point = p.points[i];
            cp.normal = sideA ? -p.normalAB : p.normalAB;  // towards this collider
            cp.separation = p.separations[i];
            cp.collider = other;
            cp.otherCollider = self;
            out.contacts.push_back(cp);
        }
    out.relativeVelocity = sideA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
}

void Box2DWorld::DispatchPairs() {
    // A side hears about a pair while its collider is in the world; both colliders of a pair made
    // this step live until the frame ends. Pairs of removed colliders are marked dead: they send
    // no exit later, when the collider may be gone.
    auto alive = [](const Pair& p) { return !p.dead && p.a->slot_ && p.b->slot_; };
    std::vector<Component*> targets;
    auto send = [&](const Pair& p, bool sideA, bool enter) {
        Collider2D* self = sideA ? p.a : p.b;
        Collider2D* other = sideA ? p.b : p.a;
        Body2DSlot* body = self->slot_ ? self->slot_->owner : nullptr;  // as it is now: hooks may change it
        targets.clear();
        for (auto& comp : self->gameObject()->components()) targets.push_back(comp.get());
        if (body && body->rb->gameObject() != self->gameObject())
            for (auto& comp : body->rb->gameObject()->components()) targets.push_back(comp.get());
        if (!p.trigger) FillCollision(scratch_, p, sideA, enter);
        for (Component* t : targets) {
            if (!self->slot_ || !t->isActiveAndEnabled()) continue;
            if (p.trigger) {
                if (enter)
                    t->OnTriggerEnter2D(other);
                else
                    t->OnTriggerExit2D(other);
            } else {
                if (enter)
                    t->OnContactEnter2D(scratch_);
                else
                    t->OnContactExit2D(scratch_);
            }
        }
    };
    for (size_t i = 0; i < pairCount_; ++i) {
        const Pair& p = pairs_[i];
        if (previousIndex_.contains(p.key)) continue;
        send(p, true, true);
        send(p, false, true);  // also when the first side's hooks just removed its collider
    }
    for (size_t i = 0; i < previousCount_; ++i) {
        const Pair& p = previous_[i];
        if (!alive(p) || pairIndex_.contains(p.key)) continue;
        send(p, true, false);
        send(p, false, false);
    }
}

void Box2DWorld::DispatchJointBreaks() {
    auto breaks = std::move(breaks_);
    breaks_.clear();
    for (auto& br : breaks) {
        Joint2D* joint = br.joint;
        if (!joint || !joint->slot_) continue;
        std::vector<Component*> targets;
        for (auto& comp : joint->gameObject()->components()) targets.push_back(comp.get());
        for (Component* t : targets)
            if (t->isActiveAndEnabled()) t->OnJointBreak(br.force);
        Destroy(joint);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider2D*> Box2DWorld::Overlap(const b2Shape& shape, const b2Transform& xf,
                                             const QueryFilter2D& f) {
    struct Callback : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixtures.push_back(fixture);
            return true;
        }
        std::vector<b2Fixture*> fixtures;
    } cb;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world_->QueryAABB(&cb, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* fixture : cb.fixtures) {
        Collider2DSlot* s = SlotOf(fixture);
        if (!s || !f.Accepts(s->collider)) continue;
        if (std::find(out.begin(), out.end(), s->collider) != out.end()) continue;
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&shape, 0, fixture->GetShape(), child, xf,
                              fixture->GetBody()->GetTransform())) {
                out.push_back(s->collider);
                break;
            }
    }
    return out;
}

namespace {

void Keep(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h, bool all) {
    for (auto& existing : hits)
        if (existing.collider == h.collider) {
            if (h.fraction < existing.fraction) existing = h;
            return;
        }
    if (!all && !hits.empty()) {
        if (h.fraction < hits[0].fraction) hits[0] = h;
        return;
    }
    hits.push_back(h);
}

void Sort(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

}  // namespace

std::vector<RaycastHit2D> Box2DWorld::Raycast(const glm::vec2& origin, const glm::vec2& dir, float distance,
                                              const QueryFilter2D& f, bool all) {
    struct Callback : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2DSlot* s = SlotOf(fixture);
            if (!s || !filter->Accepts(s->collider)) return -1.0f;  // ignore this fixture
            RaycastHit2D h;
            h.collider = s->collider;
            h.rigidbody = s->owner ? s->owner->rb : nullptr;
            h.point = ToGlm(point);
            h.normal = ToGlm(normal);
            h.fraction = fraction;
            h.distance = fraction * length;
            h.centroid = h.point;
            Keep(*hits, h, all);
            return all ? 1.0f : fraction;
        }
        const QueryFilter2D* filter;
        std::vector<RaycastHit2D>* hits;
        float length;
        bool all;
    } cb;
    std::vector<RaycastHit2D> hits;
    cb.filter = &f;
    cb.hits = &hits;
    cb.length = distance;
    cb.all = all;
    if (!(distance > 0)) return hits;
    world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
    Sort(hits);
    return hits;
}

std::vector<RaycastHit2D> Box2DWorld::Cast(const b2Shape& shape, const b2Transform& start,
                                           const glm::vec2& dir, float distance, const QueryFilter2D& f,
                                           bool all) {
    std::vector<RaycastHit2D> hits;
    b2Vec2 translation = ToB2(dir * distance);
    b2AABB a, b;
    shape.ComputeAABB(&a, start, 0);
    b2Transform end(start.p + translation, start.q);
    shape.ComputeAABB(&b, end, 0);
    a.Combine(b);
    struct Callback : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixtures.push_back(fixture);
            return true;
        }
        std::vector<b2Fixture*> fixtures;
    } cb;
    world_->QueryAABB(&cb, a);
    b2DistanceProxy cast;
    cast.Set(&shape, 0);
    glm::vec2 origin = ToGlm(start.p);
    for (b2Fixture* fixture : cb.fixtures) {
        Collider2DSlot* s = SlotOf(fixture);
        if (!s || !f.Accepts(s->collider)) continue;
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            RaycastHit2D h;
            h.collider = s->collider;
            h.rigidbody = s->owner ? s->owner->rb : nullptr;
            if (b2TestOverlap(&shape, 0, fixture->GetShape(), child, start, xf)) {
                // Already overlapping where the cast begins.
                h.point = origin;
                h.normal = -dir;
                h.fraction = 0;
            } else {
                if (!(distance > 0)) continue;
                b2ShapeCastInput in;
                in.proxyA.Set(fixture->GetShape(), child);
                in.proxyB = cast;
                in.transformA = xf;
                in.transformB = start;
                in.translationB = translation;
                b2ShapeCastOutput out;
                if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) continue;
                h.point = ToGlm(out.point);
                glm::vec2 n = ToGlm(out.normal);
                if (glm::dot(n, dir) > 0) n = -n;  // the surface faces the caster
                float len = glm::length(n);
                h.normal = len > 0 ? n / len : -dir;
                h.fraction = out.lambda;
            }
            h.distance = h.fraction * distance;
            h.centroid = origin + dir * h.distance;
            Keep(hits, h, all);
        }
    }
    Sort(hits);
    return hits;
}

}  // namespace platform::physics2d_detail
