// Contacts and triggers: the pairs touching after a step, heard by the colliders' objects. The
// 2D hooks hear a contact begin and end, not each step it goes on.
#include "platform/physics2d/detail/Box2DWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

namespace {

// Reverses the cast made in BuildFixtures; null for a fixture that carries no user data.
Collider2DSlot* SlotOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DSlot*>(f->GetUserData().pointer);
}

}  // namespace

void Box2DWorld::ForgetPairs() {
    contacts_.Forget();
    breaks_.Clear();
}

// Folds Box2D's contacts, which are per fixture, into one pair per two colliders. The first
// touching contact supplies the velocities, trigger flag and points; later ones of that pair are
// skipped.
void Box2DWorld::CollectPairs() {
    contacts_.BeginStep();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes are still apart.
        if (!c->IsTouching()) continue;
        Collider2DSlot* s0 = SlotOf(c->GetFixtureA());
        Collider2DSlot* s1 = SlotOf(c->GetFixtureB());
        if (!s0 || !s1 || s0 == s1) continue;
        bool swapped = false, made = false;
        Contacts::Pair& p = contacts_.Touch(s0->collider, s1->collider, swapped, made);
        if (!made) continue;  // another fixture of the same two colliders
        // Touch may hold the two colliders in the opposite order to fixtures A and B; from here
        // on, A and B mean the pair's order.
        Body2DSlot* ba = (swapped ? s1 : s0)->owner;
        Body2DSlot* bb = (swapped ? s0 : s1)->owner;
        ContactData& d = p.data;
        // The step has already changed the velocity held by the b2Body, so the impact speed is
        // taken from preVelocity. A collider without a body counts as at rest.
        d.velocityA = ba ? ba->preVelocity : glm::vec2(0.0f);
        d.velocityB = bb ? bb->preVelocity : glm::vec2(0.0f);
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        // Sensor contacts have no manifold points, and a count of zero keeps FillCollision's loop
        // from running.
        d.count = 0;
        if (p.trigger) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        d.count = c->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B, so it is turned round when the pair
        // holds them the other way.
        d.normalAB = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal);
        for (int i = 0; i < d.count; ++i) {
            d.points[i] = ToGlm(wm.points[i]);
            d.separations[i] = wm.separations[i];
        }
    }
}

// Describes the pair as one side sees it: collider is the other one and otherCollider is the
// listener's own. relativeVelocity is the other's velocity minus its own, so with A moving at (3,
// 0) and B at rest, A hears (-3, 0) and B hears (3, 0).
void Box2DWorld::FillCollision(Collision2D& out, const Contacts::Pair& p, bool sideA, bool withPoints) const {
    Collider2D* self = sideA ? p.a : p.b;
    Collider2D* other = sideA ? p.b : p.a;
    Body2DSlot* selfBody = self->slot_ ? self->slot_->owner : nullptr;
    Body2DSlot* otherBody = other->slot_ ? other->slot_->owner : nullptr;
    out.collider = other;
    out.otherCollider = self;
    out.rigidbody = otherBody ? otherBody->rb : nullptr;
    out.otherRigidbody = selfBody ? selfBody->rb : nullptr;
    out.gameObject = other->gameObject();
    // out is the reused scratch_, which may still hold points from another pair.
    out.contacts.clear();
    const ContactData& d = p.data;
    if (withPoints)
        for (int i = 0; i < d.count; ++i) {
            ContactPoint2D cp;
            cp.point = d.points[i];
            cp.normal = sideA ? -d.normalAB : d.normalAB;  // towards this collider
            cp.separation = d.separations[i];
            cp.collider = other;
            cp.otherCollider = self;
            out.contacts.push_back(cp);
        }
    out.relativeVelocity = sideA ? d.velocityB - d.velocityA : d.velocityA - d.velocityB;
}

void Box2DWorld::DispatchPairs() {
    // A side hears about a pair while its collider is in the world; both colliders of a pair made
    // this step live until the frame ends.
    auto slotOf = [](const Collider2D* c) { return c->slot_; };
    // Fills scratch_ for this pair and side before hear passes it on. An exit gets no contact
    // points, and returning false for Stay keeps it from being heard.
    auto prepare = [&](const Contacts::Pair& p, bool sideA, ContactPhase phase) {
        if (phase == ContactPhase::Stay) return false;
        if (!p.trigger) FillCollision(scratch_, p, sideA, phase == ContactPhase::Enter);
        return true;
    };
    // Trigger hooks get the other collider alone, so scratch_ is left unread for them; it may hold
    // an earlier pair's data.
    auto hear = [&](Component* t, const Contacts::Pair& p, bool sideA, ContactPhase phase) {
        Collider2D* other = sideA ? p.b : p.a;
        bool enter = phase == ContactPhase::Enter;
        if (p.trigger)
            enter ? t->OnTriggerEnter2D(other) : t->OnTriggerExit2D(other);
        else
            enter ? t->OnContactEnter2D(scratch_) : t->OnContactExit2D(scratch_);
    };
    contacts_.Tell(slotOf, prepare, hear);
}

}  // namespace platform::physics2d_detail
