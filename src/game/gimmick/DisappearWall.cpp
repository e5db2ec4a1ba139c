/*
 * Hides the wall when its switch fires.
 */
#include "game/gimmick/DisappearWall.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(DisappearWall)

void DisappearWall::PlayAnimation() {
    // A repeating switch can call again; a hidden wall writes no second trace line.
    if (!gameObject()->activeSelf()) return;
    GimmickTrace::Write(*this, "vanish");
    gameObject()->SetActive(false);
}
