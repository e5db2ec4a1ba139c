/*
 * Holds the colours and assets that together dress a stage, as plain data filled through a field
 * visitor and then read through const accessors. The environment manager picks a colour member out
 * of a set and writes it onto a copy of the matching base material, so a new object kind needs a
 * member here, an entry in Fields and a material built there.
 */
#pragma once
// One colour set: the colours of every object kind of a stage, the car's texture and the rope.
#include <glm/glm.hpp>

#include "framework/core/ColorType.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Vornik {

struct ColorInfo {
    // The schema's GetInfo matches on this tag, while the environment manager selects a set by
    // list and index and does not read it.
    ColorType colorType = ColorType::Normal;
    // One value fills all four components, so a colour the data does not set stays opaque white.
    glm::vec4 blockColor{1.0f};
    glm::vec4 hookColor{1.0f};
    glm::vec4 backgroundColor{1.0f};
    glm::vec4 cubeColor{1.0f};
    glm::vec4 balloonColor{1.0f};
    glm::vec4 springColor{1.0f};
    glm::vec4 springStandColor{1.0f};
    glm::vec4 punchSpringColor{1.0f};
    glm::vec4 pillarCenterColor{1.0f};
    // May be unset; the car material then keeps the main texture of its base.
    platform::Asset<platform::Texture> carTex;
    platform::Asset<platform::Material> ropeMat;

    // The strings are the keys the visitor sees, so renaming a member is harmless but changing its
    // string changes the data format.
    void Fields(platform::FieldVisitor& v) {
        v("colorType", colorType);
        v("blockColor", blockColor);
        v("hookColor", hookColor);
        v("backgroundColor", backgroundColor);
        v("cubeColor", cubeColor);
        v("balloonColor", balloonColor);
        v("springColor", springColor);
        v("springStandColor", springStandColor);
        v("punchSpringColor", punchSpringColor);
        v("pillarCenterColor", pillarCenterColor);
        v("carTex", carTex);
        v("ropeMat", ropeMat);
    }

    const glm::vec4& BlockColor() const { return blockColor; }
    const glm::vec4& HookColor() const { return hookColor; }
    const glm::vec4& BackgroundColor() const { return backgroundColor; }
    const glm::vec4& CubeColor() const { return cubeColor; }
    const glm::vec4& BalloonColor() const { return balloonColor; }
    const glm::vec4& SpringColor() const { return springColor; }
    const glm::vec4& SpringStandColor() const { return springStandColor; }
    const glm::vec4& PunchSpringColor() const { return punchSpringColor; }
    const glm::vec4& PillarCenterColor() const { return pillarCenterColor; }
    const platform::Asset<platform::Texture>& CarTex() const { return carTex; }
    const platform::Asset<platform::Material>& RopeMat() const { return ropeMat; }
};

}  // namespace Vornik
