#pragma once
// One stage's dot of the HUD: the open-stage image, with its inner filling shown once the stage is
// cleared.
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"

class StageIcon : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(StageIcon)
    void Fields(platform::FieldVisitor& v) override;
    // Active, the open-stage image, no filling.
    void Init();
    bool IsCleared() const;

    platform::Asset<platform::Sprite> normalSprite;
    platform::Asset<platform::Sprite> clearSprite;  // kept for the designer; the filling shows a clear
    platform::Ref<Vornik::ImageParts> innerIcon;
};
