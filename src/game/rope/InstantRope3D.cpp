/*
 * Calls CreateNode once; built_ keeps later enables from building again.
 */
#include "game/rope/InstantRope3D.h"

void InstantRope3D::OnEnable() {
    if (built_) return;
    built_ = true;
    CreateNode();
}

PLATFORM_COMPONENT(InstantRope3D)
