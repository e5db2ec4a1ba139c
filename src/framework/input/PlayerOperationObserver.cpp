/*
 * Turns the phases and positions read from TapUtility into drag vectors and pushes them to the
 * provider. Two paths lead to OnTap, the per-frame OnUpdate and the UpdateTouchInfo routine, and
 * both write the same touch fields. Init has to come first: without a provider nothing is
 * delivered, and without a screen size each position reads as (0, 0).
 */
#include "framework/input/PlayerOperationObserver.h"

#include <algorithm>

#include "framework/input/ActorProvider.h"
#include "framework/input/TapUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vornik {

namespace {
glm::vec2 Clamp(glm::vec2 v) {
    return glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
}
}  // namespace

void PlayerOperationObserver::Fields(platform::FieldVisitor& v) {
    v("adaptRatio", adaptRatio);
}

void PlayerOperationObserver::Init(ActorProvider* target, AdaptRatio ratio) {
    provider = target;
    adaptRatio = ratio;
    // The size is taken from the configuration once, here. With Width and a 1080-pixel-wide
    // screen, x and y are both divided by 1080.
    const auto& config = platform::Engine::Current().config();
    // One dimension for both axes keeps the screen's aspect in normalised positions.
    float size = static_cast<float>(ratio == AdaptRatio::Width ? config.screenWidth : config.screenHeight);
    screenWidth = screenHeight = size;
}

bool PlayerOperationObserver::Operational() const {
    return provider && provider->MyState() == ActorState::State::Operational;
}

glm::vec2 PlayerOperationObserver::NormalizedTouchPosition() const {
    glm::vec2 p = TapUtility::GetTouchPosition();
    // The sizes are 0 until Init, so this also keeps the division below from dividing by zero.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return {0.0f, 0.0f};
    return {p.x / screenWidth, p.y / screenHeight};
}

void PlayerOperationObserver::OnUpdate() {
    if (!Operational()) return;
    touchInfo = TapUtility::GetTouchInfo();
    if (touchInfo != TouchInfo::None) OnTap(touchInfo);
}

void PlayerOperationObserver::OnTap(TouchInfo info) {
    switch (info) {
        case TouchInfo::Began:
            touchTime = 0.0f;
            // touchPos is set along with the base, so the first move is measured from this touch
            // and not from where the last one ended.
            touchPos = baseTouchPos = NormalizedTouchPosition();
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = {0.0f, 0.0f};
            Notify();
            break;
        case TouchInfo::Moved:
        case TouchInfo::Stationary:
            touchTime += platform::Time::UnscaledDeltaTime();
            // The old position has to be saved before the new one is read, or the step would come
            // out as zero.
            prevTouchPos = touchPos;
            touchPos = NormalizedTouchPosition();
            // The factor 2 makes half the reference dimension a full deflection: at 1080 pixels, a
            // drag of 270 gives 0.5, and 540 or more gives 1. Each axis is clamped on its own, so
            // a diagonal can be longer than 1.
            normalizedDistanceToDrag = Clamp(2.0f * (touchPos - baseTouchPos));
            normalizedDistanceToPrevTapPos = Clamp(2.0f * (touchPos - prevTouchPos));
            Notify();
            break;
        case TouchInfo::Ended:
            // The release reports no distance but keeps touchTime, so the provider still receives
            // how long the touch was held.
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = {0.0f, 0.0f};
            Notify();
            break;
        default:
            break;
    }
}

void PlayerOperationObserver::Notify() {
    if (provider)
        provider->UpdateOperationState(touchInfo, normalizedDistanceToDrag, normalizedDistanceToPrevTapPos,
                                       touchTime);
}

void PlayerOperationObserver::StartTouchInfoCor() {
    // Ending an earlier routine first keeps two polling loops from running side by side.
    StopTouchInfoCor();
    touchCor_ = StartRoutine(UpdateTouchInfo());
}

void PlayerOperationObserver::StopTouchInfoCor() {
    if (touchCor_) StopRoutine(touchCor_);
    touchCor_ = {};
}

platform::Routine PlayerOperationObserver::UpdateTouchInfo() {
    touchInfo = TapUtility::GetTouchInfo();
    // A pointer already down when polling starts counts as a fresh touch.
    if (touchInfo == TouchInfo::Moved || touchInfo == TouchInfo::Stationary ||
        touchInfo == TouchInfo::Ended) {
        // The field is changed as well as the argument, because Notify sends touchInfo and not
        // what OnTap was given.
        touchInfo = TouchInfo::Began;
        OnTap(TouchInfo::Began);
    }
    while (true) {
        co_await platform::NextFrame();
        touchInfo = TapUtility::GetTouchInfo();
        // Leaving Operational ends the routine for good, and StartTouchInfoCor has to be called
        // again; OnUpdate merely skips such frames.
        if (!Operational()) co_return;
        if (touchInfo != TouchInfo::None) OnTap(touchInfo);
    }
}

PLATFORM_COMPONENT(PlayerOperationObserver)

}  // namespace Vornik
