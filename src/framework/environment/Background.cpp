/*
 * Runs when the backdrop initialises and gives its mesh renderer the environment's material; a
 * missing renderer, manager or material leaves the renderer as it was.
 */
#include "framework/environment/Background.h"

#include "framework/environment/EnvironmentManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace Vornik {

PLATFORM_COMPONENT(Background)

void Background::UpdateBackground() {
    auto* renderer = gameObject()->GetComponent<platform::MeshRenderer>();
    auto* environment = EnvironmentManager::Instance();
    if (!renderer || !environment) return;
    if (auto material = environment->BackgroundMat()) renderer->SetSharedMaterial(material);
}

}  // namespace Vornik
