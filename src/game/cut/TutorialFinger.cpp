/*
 * Plays a finger hint as one endless routine, started by PlayTutorial and ended by StopLoop. The
 * handle loopCor doubles as the playing flag, so it must be cleared whenever the routine is
 * stopped. The waits of one cycle, 0.8 + 0.6 + 2.2 + 0.3 + 1.5, add up to kCycleSeconds.
 */
#include "game/cut/TutorialFinger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Trace.h"
#include "ui/parts/TextParts.h"

PLATFORM_COMPONENT(TutorialFinger)

namespace {
constexpr glm::vec4 kShown(1.0f);
constexpr glm::vec4 kHidden(1.0f, 1.0f, 1.0f, 0.0f);
}  // namespace

void TutorialFinger::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("distance", distance);
    v("direction", direction);
    v("cutText", cutText);
    v("circleImage", circleImage);
}

void TutorialFinger::PlayTutorial() {
    // Ends a running loop first, so two never drive the same images.
    StopLoop();
    loopCor = StartRoutine(Loop());
    platform::Trace::Write("tutorial", {{"shown", true}});
}

void TutorialFinger::StopLoop() {
    if (!loopCor) return;
    StopRoutine(loopCor);
    loopCor = {};
    platform::Trace::Write("tutorial", {{"shown", false}});
}

glm::vec2 TutorialFinger::DragStart() const {
    return circleImage ? circleImage->MyAnchoredPos() : glm::vec2(0.0f);
}

glm::vec2 TutorialFinger::DragEnd() const {
    // The direction is not normalised, so its length scales the drag: (1, 0) with 200 ends 200
    // units to the right.
    return DragStart() + direction * static_cast<float>(distance);
}

platform::Routine TutorialFinger::Loop() {
    // Taken once before the loop, because DragStart reads the circle's current position and the
    // drag moves it.
    glm::vec2 start = DragStart();
    glm::vec2 end = DragEnd();
    glm::vec3 angles = CurrentAngles();
    while (true) {
        if (circleImage) {
            circleImage->Hide();
            circleImage->MovePositionOnAnchor(start);
        }
        ChangeColor(kHidden, kShown, kAppearSeconds);
        if (cutText) cutText->ChangeTextColor(kDimCaption);
        co_await platform::Wait(kBeforePress);

        Rotate(glm::vec3(kPressTilt, angles.y, angles.z));
        if (circleImage) circleImage->Show();
        co_await platform::Wait(kBeforeDrag);

        if (circleImage) circleImage->MovePosition(start, end, kDragSeconds);
        // Outlasts the 2.0 second drag by 0.2, so the caption lights up once the circle has
        // arrived.
        co_await platform::Wait(kAfterDragStart);

        if (cutText) {
            cutText->ChangeTextColor(kShown);
            cutText->ChangeScale(glm::vec3(1.0f), glm::vec3(1.2f), kCaptionGrowSeconds);
        }
        co_await platform::Wait(kCaptionGrowSeconds);

        Rotate(glm::vec3(0.0f, angles.y, angles.z));
        ChangeColor(kShown, kHidden, kVanishSeconds);
        if (circleImage) circleImage->Hide();
        co_await platform::Wait(kRestSeconds);
    }
}
