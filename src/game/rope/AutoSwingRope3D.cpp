/*
 * Hands the designer's swingPower to the last rope point when Rope3D's hook reports it added.
 */
#include "game/rope/AutoSwingRope3D.h"

#include "game/rope/LastRopePoint.h"

void AutoSwingRope3D::Fields(platform::FieldVisitor& v) {
    Rope3D::Fields(v);
    v("swingPower", swingPower);
}

void AutoSwingRope3D::OnAddedLastRopePoint(LastRopePoint& last) {
    last.ChangePower(swingPower);
}

PLATFORM_COMPONENT(AutoSwingRope3D)
