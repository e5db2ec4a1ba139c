#pragma once
// Slots waiting to be built again before the next step or query. Adding a slot sets its `dirty`
// flag and queues it once however often it changes; the world clears its `inList` flag as it takes
// each one, so a slot marked again while an earlier one is being built is built in the same pass.
#include <algorithm>
#include <vector>

namespace platform::physics_detail {

template <class Slot>
class DirtyList {
  public:
    void Add(Slot& s) {
        s.dirty = true;
        if (s.inList) return;
        s.inList = true;
        slots_.push_back(&s);
    }
    // The queued slots, in the order they were queued; the list starts again empty.
    std::vector<Slot*> Take() {
        std::vector<Slot*> taken = std::move(slots_);
        slots_.clear();
        return taken;
    }
    void Erase(const Slot* s) { std::erase(slots_, s); }

    // Calls build(slot) for every queued slot still dirty, clearing the flag first, until no slot
    // is queued (building one may queue others).
    template <class Build>
    void Drain(Build build) {
        while (!slots_.empty())
            for (Slot* s : Take()) {
                s->inList = false;
                if (!s->dirty) continue;
                s->dirty = false;
                build(*s);
            }
    }
    bool empty() const { return slots_.empty(); }

  private:
    std::vector<Slot*> slots_;
};

// Moves a collider's slot from the body it belonged to (rebuilt without it) to `owner` (null: none).
template <class ColliderSlot, class BodySlot>
void MoveToBody(ColliderSlot& s, BodySlot* owner, DirtyList<BodySlot>& dirtyBodies) {
    if (s.owner == owner) return;
    if (s.owner) {
        std::erase(s.owner->colliders, &s);
        dirtyBodies.Add(*s.owner);
    }
    s.owner = owner;
    if (owner) owner->colliders.push_back(&s);
}

}  // namespace platform::physics_detail
