#include "game/rope/BallModel.h"

#include "game/skin/ShopSkin.h"
#include "platform/core/SceneObject.h"

void BallModel::UpdateSize(float radius) {
    // Skins of the shop carry their own base scale; a plain model has 1.
    glm::vec3 baseScale(1.0f);
    if (auto* skin = gameObject()->GetComponent<ShopSkin>()) baseScale = skin->baseScale;
    transform().SetLocalScale(baseScale * radius);
}

void BallModel::IgnoreFrameOut() {
    gameObject()->SetTag("Untagged");
}

PLATFORM_COMPONENT(BallModel)
