#pragma once
// One rope of a stage as a plain record: its kind, length, depth, hook and the body it holds.
#include <glm/glm.hpp>

#include "game/rope/RopeType.h"
#include "platform/core/Fields.h"

struct HookInfo {
    RopeType type = RopeType::Rubber;
    float length = 0.0f;
    int depth = 0;
    glm::vec2 hookPos{0.0f};
    platform::Ref<platform::SceneObject> hangTarget;
    void Fields(platform::FieldVisitor& v) {
        v("type", type);
        v("length", length);
        v("depth", depth);
        v("hookPos", hookPos);
        v("hangTarget", hangTarget);
    }
};
