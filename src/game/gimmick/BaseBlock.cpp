/*
 * Puts a block on the "Block" layer and gives it the stage's shared block material. OnCreate runs
 * the base setup first, then sets the layer, then calls the virtual Init, which a subclass can
 * replace.
 */
#include "game/gimmick/BaseBlock.h"

#include "framework/environment/EnvironmentManager.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

PLATFORM_COMPONENT(BaseBlock)

void BaseBlock::OnCreate() {
    MapObject::OnCreate();
    int layer = platform::Layers::NameToLayer("Block");
    // A negative index means the layer name is not known; the object then keeps its own layer.
    if (layer >= 0) gameObject()->SetLayer(layer);
    Init();
}

void BaseBlock::Init() {
    auto* environment = Vornik::EnvironmentManager::Instance();
    auto* renderer = gameObject()->GetComponentInChildren<platform::MeshRenderer>(true);
    if (!environment || !renderer) return;
    if (auto material = environment->BlockMat()) renderer->SetSharedMaterial(material);
}
