#pragma once
// The scissors at the start of a drag: the blades open wider the longer the line gets and snap
// shut when the finger lifts.
#include "platform/core/ComponentRegistry.h"
#include "ui/parts/ImageParts.h"

class ScissorsIcon : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(ScissorsIcon)
    platform::Ref<Vornik::ImageParts> upBlade;
    platform::Ref<Vornik::ImageParts> downBlade;
    // Line length (canvas units) at which the blades are fully open.
    float maxDistance = 350.0f;

    static constexpr float kMaxOpenDegrees = 35.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnDisable() override;

    void OnStartCutting();
    void UpdateEndPoint(float distance);
    void OnEndCutting();
    void Erase();
    void Show() override;
    void Hide() override;
    // Blade opening (degrees) for a line of this length.
    float OpenDegrees(float distance) const;
};
