// Contacts and triggers: the pairs touching after a step, heard by the colliders' objects.
#include "platform/physics/detail/BulletWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

void BulletWorld::ForgetPairs() {
    contacts_.Forget();
    breaks_.Clear();
}

// Gathers the touching pairs from Bullet's manifolds after a step. A pair can have several points,
// and Touch finds the one record they share, which DispatchPairs later reports.
void BulletWorld::CollectPairs() {
    contacts_.BeginStep();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        Proxy* p0 = ProxyOf(m->getBody0());
        Proxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        bool trigger = p0->kind == ProxyKind::Trigger || p1->kind == ProxyKind::Trigger;
        for (int k = 0; k < np; ++k) {
            // Points count as soon as the solver acts on them: the manifold's points that are
            // still a hair apart, and the predictive points of fast bodies that stopped them
            // short of the surface. Waiting for them to touch would report a slowed body.
            const btManifoldPoint& pt = m->getContactPoint(k);
            // With a threshold of 0.02, a point 0.05 away counts if it carried an impulse and is
            // skipped if it did not.
            if (pt.getDistance() > m->getContactBreakingThreshold() && !(pt.getAppliedImpulse() > 0))
                continue;
            Collider* c0 = p0->ColliderAt(pt.m_index0);
            Collider* c1 = p1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!trigger) {
                if (p0->body) p0->body->touched = true;
                if (p1->body) p1->body->touched = true;
            }
            bool swapped = false, made = false;
            Contacts::Pair& p = contacts_.Touch(c0, c1, swapped, made);
            // The record starts afresh on the touch that makes it; further points are only added.
            // preVelocity is used because the solver has already changed the current velocities,
            // and a side without a body counts as still.
            if (made) {
                BodySlot* ba = p.a->slot_ ? p.a->slot_->owner : nullptr;
                BodySlot* bb = p.b->slot_ ? p.b->slot_->owner : nullptr;
                p.data.velocityA = ba ? ba->preVelocity : glm::vec3(0.0f);
                p.data.velocityB = bb ? bb->preVelocity : glm::vec3(0.0f);
                p.trigger = trigger;
                p.data.points.clear();
            }
            if (trigger) continue;
            RawPoint rp;
            // The pair may list its colliders in the opposite order to Bullet. Bullet's normal
            // points from its B to its A, so a swapped pair needs it negated to point towards p.a.
            rp.onA = swapped ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            rp.onB = swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            rp.normalTowardsA = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            rp.distance = pt.getDistance();
            rp.impulse = pt.getAppliedImpulse();
            p.data.points.push_back(rp);
        }
    }
}

// Describes the pair as one side sees it, overwriting out. Without points, contacts is empty and
// impulse is zero, but the velocity is still filled in.
void BulletWorld::FillCollision(Collision& out, const Contacts::Pair& p, bool sideA, bool withPoints) const {
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    BodySlot* otherBody = other->slot_ ? other->slot_->owner : nullptr;
    out.collider = other;
    out.rigidbody = otherBody ? otherBody->rb : nullptr;
    out.gameObject = other->gameObject();
    out.contacts.clear();
    btVector3 impulse(0, 0, 0);
    for (const RawPoint& rp : p.data.points) {
        if (!withPoints) break;
        // Normals point towards the side being told. Two points with normal (0, 1, 0) and impulses
        // 2 and 3 sum to (0, 5, 0) for one side and (0, -5, 0) for the other.
        btVector3 n = sideA ? rp.normalTowardsA : -rp.normalTowardsA;
        ContactPoint cp;
        cp.point = ToGlm((rp.onA + rp.onB) * 0.5f);
        cp.normal = ToGlm(n);
        cp.separation = rp.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        out.contacts.push_back(cp);
        impulse += n * rp.impulse;
    }
    out.impulse = ToGlm(impulse);
    // The other side's velocity minus one's own: with A moving at (0, -5, 0) and B still, A reads
    // (0, 5, 0) and B reads (0, -5, 0).
    out.relativeVelocity = sideA ? p.data.velocityB - p.data.velocityA : p.data.velocityA - p.data.velocityB;
}

void BulletWorld::DispatchPairs() {
    // One object is refilled for different sides and pairs, so a handler that needs the data after
    // its call returns must copy it.
    Collision& col = scratchCollision_;
    // A side hears about a pair while its collider is in the world; both colliders of a pair made
    // this step live until the frame ends.
    auto slotOf = [](const Collider* c) { return c->slot_; };
    auto prepare = [&](const Contacts::Pair& p, bool sideA, ContactPhase phase) {
        // Trigger pairs skip the filling because their handlers get only the other collider.
        if (!p.trigger) FillCollision(col, p, sideA, phase != ContactPhase::Exit);
        return true;
    };
    auto hear = [&](Component* t, const Contacts::Pair& p, bool sideA, ContactPhase phase) {
        Collider* other = sideA ? p.b : p.a;
        switch (phase) {
            case ContactPhase::Enter:
                p.trigger ? t->OnTriggerEnter(other) : t->OnContactEnter(col);
                break;
            case ContactPhase::Stay:
                p.trigger ? t->OnTriggerStay(other) : t->OnContactStay(col);
                break;
            case ContactPhase::Exit:
                p.trigger ? t->OnTriggerExit(other) : t->OnContactExit(col);
                break;
        }
    };
    contacts_.Tell(slotOf, prepare, hear);
}

}  // namespace platform::physics_detail
