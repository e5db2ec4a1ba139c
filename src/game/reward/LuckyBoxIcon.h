#pragma once
// The gift on the play screen once the stage's lucky box is picked up: the level will end in the
// lucky box room.
#include "ui/parts/ImageParts.h"

class LuckyBoxIcon : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(LuckyBoxIcon)

    void OnCreate() override;
    bool CanActivate() override { return canShow; }
    // Pops in.
    void OnActivate() override;

    // Set by the stage manager when the pickup is collected.
    bool canShow = false;
};
