#pragma once
// Surface of a collider: friction and bounciness, and how two surfaces combine them.
// Data asset form: { "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0,
//                    "frictionCombine": "Average", "bounceCombine": "Average" }
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace platform {

// When two surfaces meet, the mode that comes later in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

template <>
struct EnumNames<PhysicMaterialCombine> {
    static inline const std::vector<std::pair<PhysicMaterialCombine, const char*>> names{
        {PhysicMaterialCombine::Average, "Average"},
        {PhysicMaterialCombine::Minimum, "Minimum"},
        {PhysicMaterialCombine::Multiply, "Multiply"},
        {PhysicMaterialCombine::Maximum, "Maximum"}};
};

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    void Fields(FieldVisitor& v);
    // Throws LoadError naming the file and the field for values out of range.
    static std::shared_ptr<PhysicMaterial> LoadAsset(const std::string& path);

    // Combines two surfaces' values by the stronger of their modes.
    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace platform
