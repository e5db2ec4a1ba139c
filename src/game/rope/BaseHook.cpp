#include "game/rope/BaseHook.h"

void BaseHook::OnEnable() {
    MapObject::OnEnable();
    OnUpdateMat();
}

void BaseHook::OnUpdateMat() {
    // Stages without a colour scheme of their own keep the template's hook material.
}

PLATFORM_COMPONENT(BaseHook)
