/*
 * Draws the swipe and measures it. A drag goes through OnStartCutting, then UpdateEndPoint as the
 * finger moves, then OnEndCutting. Positions, lengths and the angle are not stored but worked out
 * from where the parts stand at the moment of the call, so a caller reads them before ending the
 * line. The dots scroll in a routine held by dotCor_, which both ways of hiding stop.
 */
#include "game/cut/CuttingLine.h"

#include <cmath>

#include "game/cut/ScissorsIcon.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kLineHeight = 256.0f;
// Dots of the line texture per 256 canvas units of line.
constexpr float kDotRepeats = 6.0f;
constexpr float kDotScrollSpeed = 3.0f;

// A point of the screen-space canvas (pixels) on the world plane z = 0.
glm::vec2 ToWorldPlane(glm::vec3 screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return {0.0f, 0.0f};
    // The camera's distance from z = 0 serves as the depth, which puts the point on that plane
    // when the camera looks along z.
    float depth = std::fabs(camera->transform().position().z);
    glm::vec3 w = camera->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, depth));
    return {w.x, w.y};
}
}  // namespace

void CuttingLine::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("startPoint", startPoint);
    v("endPoint", endPoint);
    v("rawline", rawline);
    v("isPlayAnimationOnHide", isPlayAnimationOnHide);
}

void CuttingLine::OnEnable() {
    UiParts::OnEnable();
    // The line's size is given in its parent's units.
    if (rawline) {
        // The inverse cancels the line's own scale: at scale 0.5 the margin is 2, so a distance of
        // 100 becomes a size of 200 that shows as 100.
        float sx = rawline->transform().localScale().x;
        lengthMargin = sx != 0.0f ? 1.0f / sx : 1.0f;
    }
}

glm::vec2 CuttingLine::Delta() const {
    if (!startPoint || !endPoint) return {0.0f, 0.0f};
    glm::vec3 d = endPoint->MyLocalPos() - startPoint->MyLocalPos();
    return {d.x, d.y};
}

glm::vec2 CuttingLine::StartWorldPos() const {
    // OnStartCutting moves this whole object to the press, so its own position is the line's
    // start.
    return ToWorldPlane(MyWorldPos());
}
glm::vec2 CuttingLine::EndWorldPos() const {
    return endPoint ? ToWorldPlane(endPoint->MyWorldPos()) : StartWorldPos();
}
glm::vec2 CuttingLine::CenterWorldPos() const {
    // UpdateEndPoint keeps the line image at the midpoint, so its position is the centre.
    return rawline ? ToWorldPlane(rawline->MyWorldPos()) : StartWorldPos();
}
float CuttingLine::Distance() const {
    return glm::length(Delta());
}
float CuttingLine::DistanceInWorld() const {
    return glm::length(EndWorldPos() - StartWorldPos());
}
float CuttingLine::Angle() const {
    glm::vec2 d = Delta();
    // From radians to degrees, within -180 to 180: a drag straight up gives 90.
    return std::atan2(d.y, d.x) * 57.29578f;
}

void CuttingLine::OnStartCutting(glm::vec2 pos) {
    MovePosition(pos);
    if (!startPoint || !endPoint || !rawline) return;
    if (isPlayAnimationOnHide) {
        // A closing animation of the previous swipe may still be running.
        startPoint->StopAllTweens();
        startPoint->StopAllRoutines();
        // Stopping a tween can leave the scissors between two sizes, so colour and scale are set
        // back before they are shown.
        startPoint->ChangeColor(kWhite);
        startPoint->ChangeScale(glm::vec3(1.0f));
    }
    startPoint->MoveLocalPosition({0.0f, 0.0f});
    startPoint->Show();
    startPoint->OnStartCutting();

    // No length until the first UpdateEndPoint, so the previous swipe's line does not flash up.
    rawline->ChangeSize({0.0f, kLineHeight});
    rawline->MoveLocalPosition({0.0f, 0.0f});
    rawline->Show();

    // Without this a second swipe would leave two routines scrolling the same texture.
    StopDotLine();
    dotCor_ = StartRoutine(LoopDotLine());

    endPoint->MovePositionOnAnchor({0.0f, 0.0f});
    endPoint->Show();

    startPoint->ChangeScale(glm::vec3(1.0f), glm::vec3(0.8f), 0.2f, nullptr);
    endPoint->ChangeScale(glm::vec3(1.0f), glm::vec3(0.8f), 0.2f, nullptr);
}

void CuttingLine::UpdateEndPoint(glm::vec2 pos) {
    if (!startPoint || !endPoint || !rawline) return;
    endPoint->MovePosition(pos);
    glm::vec3 mid = (endPoint->MyLocalPos() + startPoint->MyLocalPos()) * 0.5f;
    // Angle and Distance read the end point's present place, so they come after its move.
    float a = Angle();
    float d = Distance();

    rawline->Rotate(glm::vec3(0.0f, 0.0f, a));
    rawline->MoveLocalPosition({mid.x, mid.y});
    rawline->ChangeSize({d * lengthMargin, kLineHeight});
    // The repeats grow with the length to keep the dots evenly spaced: 512 units at margin 1 give
    // 512 / 256 * 6 = 12.
    rawline->UpdateWH(d * lengthMargin * (1.0f / kLineHeight) * kDotRepeats, 1.0f);

    startPoint->Rotate(glm::vec3(0.0f, 0.0f, a));
    endPoint->Rotate(glm::vec3(0.0f, 0.0f, a + 45.0f));
    startPoint->UpdateEndPoint(d);
}

platform::Routine CuttingLine::LoopDotLine() {
    float x = 0.0f;
    if (rawline) rawline->UpdateXY(0.0f, 0.0f);
    // Never ends by itself; StopDotLine or HideForcibly has to stop it.
    while (true) {
        // Real time: the dots keep scrolling while the game is slowed or paused.
        x -= kDotScrollSpeed * platform::Time::UnscaledDeltaTime();
        if (rawline) rawline->UpdateXY(x, 0.0f);
        co_await platform::NextFrame();
    }
}

void CuttingLine::OnEndCutting() {
    if (!startPoint || !endPoint || !rawline) return;
    if (Distance() < 1.0f) {
        // Hide leaves the end point alone when the closing animation is enabled, so this short way
        // out hides it here.
        endPoint->Hide();
        Hide();
        return;
    }
    if (!isPlayAnimationOnHide) {
        Hide();
        return;
    }
    rawline->Hide();
    endPoint->Hide();
    startPoint->OnEndCutting();
    platform::Ref<ScissorsIcon> scissors = startPoint;
    // The callbacks hold a Ref and test it, since the object may be gone when the tween ends.
    startPoint->ChangeScale(glm::vec3(1.0f), glm::vec3(1.5f), 0.06f, [scissors] {
        if (scissors) scissors->Erase();
    });
    // Halfway between the line's centre and its end: for a line from 0 to 100 that is (50 + 100) /
    // 2 = 75.
    glm::vec2 target = (rawline->MyAnchoredPos() + endPoint->MyAnchoredPos()) * 0.5f;
    platform::Ref<CuttingLine> self(this);
    startPoint->MovePosition(startPoint->MyAnchoredPos(), target, 0.15f, [self] {
        if (self) self->Hide();
    });
}

void CuttingLine::StopDotLine() {
    if (dotCor_) StopRoutine(dotCor_);
    dotCor_ = {};
}

void CuttingLine::Hide() {
    if (startPoint) startPoint->Hide();
    StopDotLine();
    // On the animated path OnEndCutting has hidden these two itself.
    if (!isPlayAnimationOnHide) {
        if (rawline) rawline->Hide();
        if (endPoint) endPoint->Hide();
    }
}

void CuttingLine::HideForcibly() {
    // This ends the dot loop as well, so its id is cleared by hand and StopDotLine will not use a
    // stale one.
    StopAllRoutines();
    dotCor_ = {};
    if (startPoint) startPoint->Hide();
    if (rawline) rawline->Hide();
    if (endPoint) endPoint->Hide();
}

PLATFORM_COMPONENT(CuttingLine)
