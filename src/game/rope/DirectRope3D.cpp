/*
 * Calls CreateNode once; built_ keeps later enables from adding a second chain.
 */
#include "game/rope/DirectRope3D.h"

void DirectRope3D::OnEnable() {
    if (built_) return;
    built_ = true;
    CreateNode();
}

PLATFORM_COMPONENT(DirectRope3D)
