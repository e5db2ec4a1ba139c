/*
 * Turns the object about its y axis at a speed independent of the frame rate: 30 degrees per
 * second over a frame of 0.02 seconds is 0.6 degrees.
 */
#include "game/stage/Crown.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"

PLATFORM_COMPONENT(Crown)

void Crown::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("speed", speed);
}

void Crown::OnUpdate() {
    transform().Rotate(glm::vec3(0, speed * platform::Time::DeltaTime(), 0));
}
