#include "game/gimmick/BounceBlock.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"

PLATFORM_COMPONENT(BounceBlock)

void BounceBlock::OnCreate() {
    MapObject::OnCreate();
    initScale = transform().localScale();
}

void BounceBlock::OnContactEnter(const platform::Collision& collision) {
    MapObject::OnContactEnter(collision);
    if (!collision.gameObject || !collision.gameObject->CompareTag("StageObject")) return;
    // The scale curve rises and falls, so the block springs back to its own shape.
    ChangeScale(initScale, initScale + kSquash, kSquashTime, nullptr);
    GimmickTrace::Write(*this, "bounce");
}
