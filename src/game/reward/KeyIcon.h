#pragma once
// One slot of the chest-key row: lit when the key is held, dimmed when it is not.
#include "ui/parts/ImageParts.h"

class KeyIcon : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(KeyIcon)

    void Fields(platform::FieldVisitor& v) override;

    // Scale 1, no rotation, lit or dimmed.
    void Prepare(bool isEnable);
    void DoOn();
    void DoOff();
    void OnUse() { DoOff(); }
    // Lights up with a squash.
    void OnGet();

    bool IsEnable() const { return isEnable; }

    platform::Asset<platform::Sprite> enableState;
    platform::Asset<platform::Sprite> disableState;
    bool isTranslucentInOff = true;

  private:
    bool isEnable = false;
};
