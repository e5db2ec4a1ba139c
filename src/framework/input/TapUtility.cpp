/*
 * Answers pointer queries from the engine's current input, treating mouse and touch apart only
 * where they differ. Each query refreshes the input itself, so callers need no update call
 * beforehand. The world and viewport queries build on GetTouchPosition.
 */
#include "framework/input/TapUtility.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Vornik {

thread_local glm::vec2 TapUtility::TouchPos{0.0f, 0.0f};

namespace {
// The engine's input module reads the first touch or the left button once per frame.
platform::Input* CurrentInput() {
    platform::Input* input = platform::Input::Current();
    if (input) input->Update();
    return input;
}
}  // namespace

TouchInfo TapUtility::GetTouchInfo() {
    platform::Input* input = CurrentInput();
    if (!input) return TouchInfo::None;
    auto phase = input->phase();
    if (input->source() == platform::PointerSource::Mouse) {
        // A mouse knows only down, held and up.
        switch (phase) {
            case platform::TouchPhase::Began:
                return TouchInfo::Began;
            case platform::TouchPhase::Moved:
            case platform::TouchPhase::Stationary:
                // A held button reports Moved even while the mouse rests, so Stationary comes only
                // from touch.
                return TouchInfo::Moved;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Canceled:
                return TouchInfo::Ended;
            default:
                return TouchInfo::None;
        }
    }
    // Touch phases are converted by number, so the values of TouchInfo must stay equal to those of
    // platform::TouchPhase.
    return static_cast<TouchInfo>(static_cast<int>(phase));
}

glm::vec2 TapUtility::GetTouchPosition() {
    platform::Input* input = CurrentInput();
    // The bottom left corner is also (0, 0), so only the phase tells a real touch there from none.
    if (!input || input->phase() == platform::TouchPhase::None) return {0.0f, 0.0f};
    glm::vec2 pos = input->position();
    // Only finger positions are remembered; a mouse leaves the last one in place.
    if (input->source() == platform::PointerSource::Touch) TouchPos = pos;
    return pos;
}

glm::vec2 TapUtility::GetTouchWorldPosition(const platform::Camera& camera, float depth) {
    glm::vec2 p = GetTouchPosition();
    glm::vec3 w = camera.ScreenToWorldPoint(glm::vec3(p, depth));
    return {w.x, w.y};
}

glm::vec2 TapUtility::GetTouchViewportPosition(const platform::Camera& camera) {
    // Goes from screen to world to viewport, and puts z back as 0 because the world query returns
    // only x and y.
    glm::vec2 w = GetTouchWorldPosition(camera, 0.0f);
    glm::vec3 v = camera.WorldToViewportPoint(glm::vec3(w, 0.0f));
    return {v.x, v.y};
}

}  // namespace Vornik
