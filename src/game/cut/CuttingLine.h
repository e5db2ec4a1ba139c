#pragma once
// The swipe on screen: scissors where the drag began, a scrolling dotted line to the finger, and
// the geometry of that line on the world plane for the cutter.
#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/RawImageParts.h"
#include "ui/parts/UiParts.h"

class ScissorsIcon;

class CuttingLine : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(CuttingLine)
    platform::Ref<ScissorsIcon> startPoint;
    platform::Ref<Vornik::ImageParts> endPoint;
    platform::Ref<Vornik::RawImageParts> rawline;
    float lengthMargin = 1.0f;
    bool isPlayAnimationOnHide = true;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;

    // Geometry of the line, read when the finger lifts.
    glm::vec2 StartWorldPos() const;
    glm::vec2 EndWorldPos() const;
    glm::vec2 CenterWorldPos() const;
    float Distance() const;  // canvas units
    float DistanceInWorld() const;
    float Angle() const;  // degrees

    void OnStartCutting(glm::vec2 pos);
    void UpdateEndPoint(glm::vec2 pos);
    void OnEndCutting();
    void Hide() override;
    void HideForcibly();
    platform::Routine LoopDotLine();

  private:
    void StopDotLine();
    glm::vec2 Delta() const;
    platform::RoutineId dotCor_;
};
