/*
 * Puts the environment's hook material on the hook's renderer each time the hook is enabled; if
 * the environment, a renderer or the material is absent, the current material stays.
 */
#include "game/rope/BaseHook.h"

#include "framework/environment/EnvironmentManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

void BaseHook::OnEnable() {
    MapObject::OnEnable();
    OnUpdateMat();
}

void BaseHook::OnUpdateMat() {
    auto* environment = Vornik::EnvironmentManager::Instance();
    auto* renderer = gameObject()->GetComponentInChildren<platform::MeshRenderer>(true);
    if (!environment || !renderer) return;
    if (auto material = environment->HookMat()) renderer->SetSharedMaterial(material);
}

PLATFORM_COMPONENT(BaseHook)
