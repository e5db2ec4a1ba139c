/*
 * Breaks the parent's WoodenBox when a stage body enters this trigger moving across the area's
 * right axis, whatever its speed above near rest.
 */
#include "game/gimmick/WoodenBoxArea.h"

#include <cmath>

#include <fmt/format.h>

#include "game/gimmick/WoodenBox.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(WoodenBoxArea)

void WoodenBoxArea::OnTriggerEnter(platform::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("StageObject")) return;
    platform::SceneObject* obj = other->gameObject();
    auto* rb = obj->GetComponent<platform::Rigidbody>();
    // The body may sit on the collider's direct parent instead of on the collider's own object.
    if (!rb && obj->transform().parent()) rb = obj->transform().parent()->gameObject()->GetComponent<platform::Rigidbody>();
    if (!rb || !Crosses(rb->velocity())) return;
    platform::Transform* parent = transform().parent();
    if (auto* box = parent ? parent->gameObject()->GetComponent<WoodenBox>() : nullptr) box->Break();
}

bool WoodenBoxArea::Crosses(const glm::vec3& velocity) const {
    // A body at rest crosses nothing.
    if (glm::length(velocity) < 1e-4f) return false;
    // Both vectors have length one, so z tells how far the motion turns from the right axis in the
    // xy plane: with right (1, 0, 0), falling straight down gives 1 and moving along right gives
    // 0.
    glm::vec3 c = glm::cross(glm::normalize(velocity), transform().right());
    platform::Log::Info(fmt::format(" cross:({:.2f}, {:.2f}, {:.2f})", c.x, c.y, c.z));
    // The absolute value lets both ways across count.
    return std::abs(c.z) > kCrossLimit;
}
