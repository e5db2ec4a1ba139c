#pragma once
// A text that fades in from transparent whenever it is activated.
#include "ui/parts/TextParts.h"

namespace Vornik {

class FadeInText : public TextParts {
  public:
    PLATFORM_COMPONENT_NAME(FadeInText)
    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;

    float fadeDuration = 0.5f;
};

}  // namespace Vornik
