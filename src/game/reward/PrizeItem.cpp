/*
 * Keeps one prize on show: either a model made from the skin's first template or the coin picture.
 * Activate() chooses between them and poses the model, and OnUpdate() then turns it.
 */
#include "game/reward/PrizeItem.h"

#include <cmath>

#include "game/skin/ShopSkin.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

PLATFORM_COMPONENT(PrizeItem)

void PrizeItem::Fields(platform::FieldVisitor& v) {
    v("coinPrizeCanvasGroup", coinPrizeCanvasGroup);
}

void PrizeItem::Activate(const SkinInfo* info, GroupType type, platform::Transform* set) {
    // The old model goes first in either case, so a switch to coins leaves no skin behind the
    // picture.
    if (model) platform::Destroy(model.get());
    model.reset();
    bool coins = !info || info->skins.empty() || !set;
    if (coinPrizeCanvasGroup) coinPrizeCanvasGroup->alpha = coins ? 1.0f : 0.0f;
    if (coins) return;
    model = platform::Instantiate(info->skins.front(), set);
    if (!model) return;
    auto* look = model->GetComponent<ShopSkin>();
    glm::vec3 base = look ? look->baseScale : glm::vec3(1.0f);
    // A base scale of 0.5 becomes 0.8 for a ball group and stays 0.5 for other groups.
    model->transform().SetLocalScale(base * (IsBallGroup(type) ? 1.6f : 1.0f));
    model->transform().SetLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    if (!look) look = model->AddComponent<ShopSkin>();
    look->BecomeReplica();
}

void PrizeItem::OnUpdate() {
    if (!model) return;
    // At 45 degrees a second a full turn takes 8 s; the wrap keeps the angle below 360.
    turn = std::fmod(turn + 45.0f * platform::Time::DeltaTime(), 360.0f);
    model->transform().SetLocalEulerAngles({-20.0f, turn, 0.0f});
}
