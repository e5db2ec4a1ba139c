/*
 * Each hit plays one effect with 0.75 and then vibrates; block and target differ only in effect
 * type.
 */
#include "game/rope/MiniBall.h"

void MiniBall::OnCollideToBlock(const platform::Collision& coll) {
    PlayHitEffect(coll, Vornik::ObjectType::NormalCollisionEffect, 0.75f);
    HeavyVibrate();
}

void MiniBall::OnCollideToTarget(const platform::Collision& coll) {
    PlayHitEffect(coll, Vornik::ObjectType::CollisionEffect, 0.75f);
    HeavyVibrate();
}

PLATFORM_COMPONENT(MiniBall)
