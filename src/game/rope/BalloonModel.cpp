#include "game/rope/BalloonModel.h"

void BalloonModel::OnEnable() {
    MapObject::OnEnable();
    UpdateColor();
}

void BalloonModel::UpdateColor() {
    // Stages without a colour scheme of their own keep the template's balloon material.
}

PLATFORM_COMPONENT(BalloonModel)
