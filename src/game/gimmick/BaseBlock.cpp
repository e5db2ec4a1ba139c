#include "game/gimmick/BaseBlock.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(BaseBlock)

void BaseBlock::OnCreate() {
    MapObject::OnCreate();
    int layer = platform::Layers::NameToLayer("Block");
    if (layer >= 0) gameObject()->SetLayer(layer);
    Init();
}
