/*
 * Lists the light's fields and reduces the scene's lights to one Lighting value. The first active
 * light found supplies it, later ones are ignored, and without an engine or such a light the
 * struct's defaults stand.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace platform {

PLATFORM_COMPONENT(Light)

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
    v("ambientColor", ambientColor);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
}

Lighting Lighting::FromScene() {
    Lighting out;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return out;
    for (Light* l : engine->scene().FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        out.direction = glm::normalize(l->transform().forward());
        // Intensity scales this colour but not the ambient one; alpha is dropped from both.
        out.color = glm::vec3(l->color) * l->intensity;
        out.ambient = glm::vec3(l->ambientColor);
        out.shadows = l->shadows;
        out.shadowStrength = glm::clamp(l->shadowStrength, 0.0f, 1.0f);
        break;
    }
    return out;
}

}  // namespace platform
