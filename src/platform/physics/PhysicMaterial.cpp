/*
 * Loads surface materials and mixes the values of two touching surfaces. Fields only visits the
 * values; the range checks are in LoadAsset, so they cover materials read from a file.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DataAsset.h"

namespace platform {

void PhysicMaterial::Fields(FieldVisitor& v) {
    v("dynamicFriction", dynamicFriction);
    v("staticFriction", staticFriction);
    v("bounciness", bounciness);
    v("frictionCombine", frictionCombine);
    v("bounceCombine", bounceCombine);
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::LoadAsset(const std::string& path) {
    auto m = LoadFieldsAsset<PhysicMaterial>(path);
    auto check = [&](float value, const char* field, float hi) {
        // NaN compares false with both bounds, so it needs the isfinite test.
        if (!std::isfinite(value) || value < 0 || value > hi)
            throw LoadError(path, field, "must be between 0 and " + std::to_string(static_cast<int>(hi)));
    };
    check(m->dynamicFriction, "dynamicFriction", 1000.0f);
    check(m->staticFriction, "staticFriction", 1000.0f);
    check(m->bounciness, "bounciness", 1.0f);
    return m;
}

namespace {
// Orders the modes by precedence, from Average, the weakest, to Maximum; a value outside the enum
// ranks as Average.
int Rank(PhysicMaterialCombine m) {
    switch (m) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    return 0;
}
}  // namespace

// The higher-ranked mode decides for both surfaces, so swapping them gives the same result. With
// 0.4 under Average and 0.5 under Multiply, Multiply wins and the result is 0.2.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    PhysicMaterialCombine mode = Rank(ma) >= Rank(mb) ? ma : mb;
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return 0.5f * (a + b);
}

}  // namespace platform
