#pragma once
// What both physics worlds ask of the scene: names for errors, finite poses, the components that
// hear a collider's contacts, the body a collider belongs to, and the order poses are written back.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform::physics_detail {

inline std::string ObjectName(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}

inline bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The components that hear about a collider's contacts: those on its object and, when its body
// sits on a parent, those on the body's object.
inline void ContactListeners(SceneObject* colliderObject, SceneObject* bodyObject,
                             std::vector<Component*>& out) {
    out.clear();
    for (auto& comp : colliderObject->components()) out.push_back(comp.get());
    if (bodyObject && bodyObject != colliderObject)
        for (auto& comp : bodyObject->components()) out.push_back(comp.get());
}

// The nearest object from `obj` upwards whose `Body` component is in the world (`slotOf` gives
// its slot, null when it is not), and that slot; null when there is none.
template <class Body, class SlotOf>
auto NearestBodySlot(SceneObject* obj, SlotOf slotOf) -> decltype(slotOf(static_cast<Body*>(nullptr))) {
    for (SceneObject* o = obj; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (Body* rb = o->GetComponent<Body>(); rb && slotOf(rb)) return slotOf(rb);
    return nullptr;
}

// Bodies to write back, parents first, so that a child's pose is not shifted by its parent's
// afterwards; `transformOf(slot)` is the body's transform.
template <class Slot, class TransformOf>
std::vector<Slot*> ParentsFirst(const std::vector<Slot*>& slots, TransformOf transformOf) {
    std::vector<std::pair<int, Slot*>> order;
    order.reserve(slots.size());
    for (Slot* s : slots) {
        int depth = 0;
        for (const Transform* p = transformOf(s).parent(); p; p = p->parent()) ++depth;
        order.emplace_back(depth, s);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Slot*> out;
    out.reserve(order.size());
    for (auto& entry : order) out.push_back(entry.second);
    return out;
}

}  // namespace platform::physics_detail
