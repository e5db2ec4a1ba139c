// Bodies and fixtures: body settings and mass, and the fixtures each collider's shape becomes.
#include "platform/physics2d/detail/Box2DWorld.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsMaterial2D.h"
#include "platform/physics2d/PolygonTriangulation.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/detail/Box2DShapes.h"

namespace platform::physics2d_detail {

using physics_detail::Finite;
using physics_detail::ObjectName;

namespace {

// Smallest half extent or radius given to Box2D, so a collider of size zero still makes a valid
// shape.
constexpr float kMinSize = b2_linearSlop;

// Counterclockwise turn by a radians: (1, 0) turned by pi/2 becomes (0, 1).
glm::vec2 Rotate(const glm::vec2& v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// Copies the component's settings onto the Box2D body. A change of type or of fixed rotation makes
// Box2D weigh the body from its fixtures again, which loses the component's mass, so AddBody and
// BodySettingsChanged both put the body in dirtyBodies_ afterwards.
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
    // Box2D does not simulate a sleeping body, so without this a new gravity scale would have no
    // effect until something touched it.
    b.body->SetAwake(true);
}

void Box2DWorld::ApplyMass(Body2DSlot& b) {
    b.dirty = false;
    // Box2D ignores mass data on bodies that are not dynamic, so clearing the mark is all they
    // need.
    if (b.body->GetType() != b2_dynamicBody) return;
    // Weighs the fixtures afresh. Without this, GetMassData would return what the last SetMassData
    // stored, not what the present shapes weigh.
    b.body->ResetMassData();
    b2MassData fromShapes;
    b.body->GetMassData(&fromShapes);
    bool hasFixtures = b.body->GetFixtureList() != nullptr;
    b2MassData md = BodyMass(fromShapes, hasFixtures, b.rb->mass(), b.body->IsFixedRotation());
    b.body->SetMassData(&md);
}

// Finds the collider's place in its body's frame, where Box2D keeps fixture shapes. For a body at
// (1, 1) turned 90 degrees and a collider at (1, 3), the offset (0, 2) is turned back by 90
// degrees and becomes (2, 0).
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
        // Runs before the destroy, because Box2D deletes a fixture's contacts along with it.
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

// Makes the fixtures on the owner's body or, without an owner, on a new body that stays static by
// b2BodyDef's default. It appends to s.fixtures and overwrites s.ownBody, so earlier ones must be
// gone through DestroyFixtures first.
void Box2DWorld::BuildFixtures(Collider2DSlot& s) {
    Collider2D* c = s.collider;
    Transform& ct = c->transform();
    // Pose and scale are baked into the fixtures below; these fields record the transform state
    // they were made from.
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
        // Box2D requires a finite position and angle, so a bad pose is logged and the body goes to
        // the origin unturned.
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
    // One NaN or infinite axis resets both to 1, so it cannot spread into the vertices.
    if (!Finite(scale)) scale = glm::vec2(1.0f);
    // Scales in the collider's own axes, then turns, then shifts. With scale (2, 1), turn 90
    // degrees and origin (1, 0), the point (1, 0) goes to (2, 0), (0, 2) and at last (1, 2).
    auto toBody = [&](const glm::vec2& local) { return ToB2(origin + Rotate(local * scale, turn)); };

    Collider2DShape d = c->Shape();
    const PhysicsMaterial2D* m = c->sharedMaterial().get();
    static const PhysicsMaterial2D kDefault;
    if (!m) m = &kDefault;
    b2FixtureDef fd;
    // Equal density makes weight follow area, which places the centre of mass by shape; ApplyMass
    // brings in the component's mass.
    fd.density = 1.0f;
    fd.friction = m->friction;
    fd.restitution = m->bounciness;
    fd.isSensor = c->isTrigger();
    // SlotOf reads this address back, so the slot must not move or die while the fixture exists.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    // CreateFixture clones the shape, so the callers may pass locals.
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        s.fixtures.push_back(body->CreateFixture(&fd));
    };
    switch (d.kind) {
        case Collider2DShape::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = ToB2(origin + Rotate(d.offset * scale, turn));
            // A circle cannot be stretched, so the larger axis wins: radius 0.5 at scale (2, 3)
            // becomes 1.5.
            circle.m_radius = std::max(kMinSize, d.radius * std::max(scale.x, scale.y));
            add(circle);
            break;
        }
        case Collider2DShape::Kind::Box: {
            b2PolygonShape box;
            // SetAsBox takes half extents: a size of 2 at scale 3 gives 3.
            float hx = std::max(kMinSize, 0.5f * d.size.x * scale.x);
            float hy = std::max(kMinSize, 0.5f * d.size.y * scale.y);
            box.SetAsBox(hx, hy, ToB2(origin + Rotate(d.offset * scale, turn)), turn);
            if (WeighablePolygon(box))
                add(box);
            else
                Log::Error(fmt::format("BoxCollider2D on '{}' is too far from its body to weigh", ObjectName(c)));
            break;
        }
        case Collider2DShape::Kind::Polygon: {
            std::vector<glm::vec2> pts;
            if (d.points)
                for (const glm::vec2& p : *d.points)
                    if (Finite(p)) pts.push_back(p + d.offset);
            if (scale.x * scale.y < 0) std::reverse(pts.begin(), pts.end());
            // Box2D polygons are convex and limited in vertices, so one outline may become several
            // fixtures of the same collider. CollectPairs and the queries fold them back into one.
            for (auto& piece : ConvexPieces(pts, b2_maxPolygonVertices)) {
                std::vector<b2Vec2> v;
                for (const glm::vec2& p : piece) v.push_back(toBody(p));
                // b2PolygonShape::Set asserts on degenerate input, so the vertices are checked
                // before the call.
                if (!UsablePolygon(v)) continue;
                b2PolygonShape poly;
                poly.Set(v.data(), static_cast<int32>(v.size()));
                if (WeighablePolygon(poly)) add(poly);
            }
            // An empty outline is a collider with nothing to collide (a rope cut away); only a
            // given outline that makes no polygon is a fault.
            if (s.fixtures.empty() && !pts.empty())
                Log::Error(fmt::format("PolygonCollider2D on '{}' has no usable outline", ObjectName(c)));
            break;
        }
    }
}

}  // namespace platform::physics2d_detail
