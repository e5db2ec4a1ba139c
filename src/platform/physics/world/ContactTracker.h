#pragma once
// The pairs of colliders that touch, step after step, for either physics world. After each step
// the world reports every pair touching now; the tracker keeps the pairs of the step before, so
// that each pair is heard once as begun, on every later step as going on, and once as ended.
//
// Entries are reused from step to step. Hooks that run while the pairs are dispatched may remove
// colliders: their entries are marked dead instead of erased, and nothing is appended meanwhile.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/world/WorldObjects.h"

namespace platform::physics_detail {

enum class ContactPhase { Enter, Stay, Exit };

// `Collider` has GetInstanceID(); `Payload` is what the world keeps of a pair (points, velocities).
template <class Collider, class Payload>
class ContactTracker {
  public:
    struct Key {
        int a;  // instance ids, lower first
        int b;
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    struct Pair {
        Key key{0, 0};
        Collider* a = nullptr;  // the collider with the lower instance id
        Collider* b = nullptr;
        bool trigger = false;
        bool dead = false;
        Payload data{};
    };

    // Starts the list of the step just taken; the list of the step before becomes the previous one.
    void BeginStep() {
        std::swap(current_, previous_);
        std::swap(currentIndex_, previousIndex_);
        previousCount_ = currentCount_;
        currentCount_ = 0;
        currentIndex_.clear();
    }

    // The entry of two colliders touching this step, made fresh (`made`) on the first report;
    // `swapped` says that c1 became side a.
    Pair& Touch(Collider* c0, Collider* c1, bool& swapped, bool& made) {
        swapped = c0->GetInstanceID() > c1->GetInstanceID();
        Collider* a = swapped ? c1 : c0;
        Collider* b = swapped ? c0 : c1;
        Key key{a->GetInstanceID(), b->GetInstanceID()};
        auto [it, inserted] = currentIndex_.try_emplace(key, currentCount_);
        made = inserted;
        if (!inserted) return current_[it->second];
        if (currentCount_ == current_.size()) current_.emplace_back();
        Pair& p = current_[currentCount_++];
        p.key = key;
        p.a = a;
        p.b = b;
        p.trigger = false;
        p.dead = false;
        return p;
    }

    // A collider left the world: its pairs send nothing more, not even their end.
    void Drop(const Collider* c) {
        DropIn(current_, currentCount_, currentIndex_, c);
        DropIn(previous_, previousCount_, previousIndex_, c);
    }

    // Forgets every pair: after a scene load no contact goes on or ends.
    void Forget() {
        currentCount_ = previousCount_ = 0;
        currentIndex_.clear();
        previousIndex_.clear();
    }

    // Calls send(pair, sideA, phase) for both sides of every pair that began or went on this step,
    // then of every pair that ended, while `inWorld(pair)` says both colliders are still there.
    template <class InWorld, class Send>
    void Dispatch(InWorld inWorld, Send send) const {
        for (size_t i = 0; i < currentCount_; ++i) {
            const Pair& p = current_[i];
            ContactPhase phase = previousIndex_.contains(p.key) ? ContactPhase::Stay : ContactPhase::Enter;
            send(p, true, phase);
            send(p, false, phase);  // also when the first side's hooks just removed its collider
        }
        for (size_t i = 0; i < previousCount_; ++i) {
            const Pair& p = previous_[i];
            if (p.dead || !inWorld(p) || currentIndex_.contains(p.key)) continue;
            send(p, true, ContactPhase::Exit);
            send(p, false, ContactPhase::Exit);
        }
    }

    // Tells the pairs to the components that listen on each side (ContactListeners): for a side,
    // `prepare(pair, sideA, phase)` runs once and says whether the side hears this phase at all,
    // then `hear(component, pair, sideA, phase)` runs for each listener that is active while the
    // side's collider is still in the world. `slotOf(collider)` is the collider's slot, null once
    // it has left; the slot's `owner` is the body it belongs to now (hooks may change it).
    template <class SlotOf, class Prepare, class Hear>
    void Tell(SlotOf slotOf, Prepare prepare, Hear hear) {
        auto inWorld = [&](const Pair& p) { return slotOf(p.a) && slotOf(p.b); };
        Dispatch(inWorld, [&](const Pair& p, bool sideA, ContactPhase phase) {
            if (!prepare(p, sideA, phase)) return;
            Collider* self = sideA ? p.a : p.b;
            auto* slot = slotOf(self);
            SceneObject* bodyObject = slot && slot->owner ? slot->owner->rb->gameObject() : nullptr;
            ContactListeners(self->gameObject(), bodyObject, listeners_);
            for (Component* t : listeners_)
                if (slotOf(self) && t->isActiveAndEnabled()) hear(t, p, sideA, phase);
        });
    }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<long long>()((static_cast<long long>(k.a) << 32) ^ static_cast<unsigned>(k.b));
        }
    };
    using Index = std::unordered_map<Key, size_t, KeyHash>;

    static void DropIn(std::vector<Pair>& pairs, size_t count, Index& index, const Collider* c) {
        for (size_t i = 0; i < count; ++i)
            if (pairs[i].a == c || pairs[i].b == c) {
                pairs[i].dead = true;
                index.erase(pairs[i].key);
            }
    }

    std::vector<Pair> current_;  // touching this step: the first currentCount_ entries
    std::vector<Pair> previous_;
    size_t currentCount_ = 0;
    size_t previousCount_ = 0;
    Index currentIndex_;
    Index previousIndex_;
    std::vector<Component*> listeners_;
};

}  // namespace platform::physics_detail
