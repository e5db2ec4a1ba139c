#pragma once
// The hint of the first stages: a finger presses down, drags a touch circle across the screen while
// the caption lights up, and fades away; the cycle repeats until the stage stops it. The finger is
// drawn on the circle, so it follows the drag.
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {
class TextParts;
}

class TutorialFinger : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(TutorialFinger)
    static constexpr float kCycleSeconds = 5.4f;
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kBeforePress = 0.8f;
    static constexpr float kPressTilt = 35.0f;  // degrees about x while pressing
    static constexpr float kBeforeDrag = 0.6f;
    static constexpr float kDragSeconds = 2.0f;
    static constexpr float kAfterDragStart = 2.2f;
    static constexpr float kCaptionGrowSeconds = 0.3f;
    static constexpr float kVanishSeconds = 0.8f;
    static constexpr float kRestSeconds = 1.5f;
    static constexpr glm::vec4 kDimCaption{1.0f, 1.0f, 1.0f, 0.4f};

    void Fields(platform::FieldVisitor& v) override;
    void PlayTutorial();
    void StopLoop();
    bool IsPlaying() const { return static_cast<bool>(loopCor); }

    // Where the drag starts and ends on the circle's parent (anchored positions).
    glm::vec2 DragStart() const;
    glm::vec2 DragEnd() const;

    int distance = 200;
    glm::vec2 direction{1.0f, 0.0f};
    platform::Ref<Vornik::TextParts> cutText;
    platform::Ref<Vornik::ImageParts> circleImage;
    platform::RoutineId loopCor;

  private:
    platform::Routine Loop();
};
