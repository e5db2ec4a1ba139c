#include "game/rope/BothObjRope.h"

#include "platform/core/Layers.h"

void BothObjRope::OnEnable() {
    if (prepared_) return;
    prepared_ = true;
    PrepareRope();
}

void BothObjRope::PrepareRope() {
    CreateNode();
    int layer = platform::Layers::NameToLayer("TransparentToRope");
    if (layer < 0 || nodeList->size() < 2) return;
    // The first node and the last rope node (the entry before the body).
    if ((*nodeList)[0]) (*nodeList)[0]->SetLayer(layer);
    auto& last = (*nodeList)[nodeList->size() - 2];
    if (last) last->SetLayer(layer);
}

PLATFORM_COMPONENT(BothObjRope)
