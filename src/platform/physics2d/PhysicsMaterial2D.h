#pragma once
// Surface of a 2D collider. Data asset form: { "friction": 0.4, "bounciness": 0 }.
// Two surfaces meet with the square root of the frictions' product and the larger bounciness.
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace platform {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;

    void Fields(FieldVisitor& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    // Throws LoadError naming the file and the field for values out of range.
    static std::shared_ptr<PhysicsMaterial2D> LoadAsset(const std::string& path);
};

}  // namespace platform
