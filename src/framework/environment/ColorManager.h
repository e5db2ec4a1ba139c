#pragma once
// An older holder of the colour sets, kept for scenes that still carry it. The environment manager
// colours the game; this one only knows the schema and a current set, and its Init changes nothing.
#include "framework/core/SingletonComponent.h"
#include "framework/environment/ColorSchema.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ColorManager : public SingletonComponent<ColorManager> {
  public:
    PLATFORM_COMPONENT_NAME(ColorManager)
    void Fields(platform::FieldVisitor& v) override { v("colorSchema", colorSchema); }

    const ColorInfo& CurrentColorInfo() const { return currentColorInfo_; }
    // Reads how many sets the schema has and leaves everything as it was.
    void Init(int num);

    ColorSchema colorSchema;

  private:
    ColorInfo currentColorInfo_;
};

}  // namespace Vornik
