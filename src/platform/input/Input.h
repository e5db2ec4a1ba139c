#pragma once
// The pointer the game reads: the first finger of a touch screen or the left mouse button,
// reduced to one phase and one screen position per frame (pixels, origin at the bottom left).
//
// The window's event pump calls Feed for every press, motion and release; a pointer script feeds
// the same queue on the frames it names, in headless and window runs alike. At the start of each
// frame the queue is read up to the next change of phase: a press and release within one frame
// read Began in that frame and Ended in the next, so no tap is lost.
#include <deque>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/input/PointerScript.h"
#include "platform/input/TouchPhase.h"

namespace platform {

enum class PointerSource { Touch, Mouse };

class Input : public EngineModule {
  public:
    // Converts a world point to screen pixels through the main camera (set by the app).
    using WorldToScreen = std::function<glm::vec2(const glm::vec3&)>;

    const char* ModuleName() const override { return "Input"; }
    void OnFrameBegin() override { Update(); }

    // The module of the current engine, or null.
    static Input* Current();

    // One pointer event: Began (press), Moved (motion while pressed), Ended (release) or Canceled.
    // Stationary and None are not events and are ignored.
    void Feed(TouchPhase phase, glm::vec2 position, PointerSource source = PointerSource::Touch);

    // Plays a script from now on (replaces one that plays). Entries of frames already past play
    // in the next frame, in order.
    void PlayScript(PointerScript script);
    bool scriptPlaying() const { return scriptNext_ < script_.entries().size(); }
    void SetWorldToScreen(WorldToScreen fn) { worldToScreen_ = std::move(fn); }

    // Reads this frame's phase; called at the start of the frame (again in the same frame it does
    // nothing, so other modules may call it to be sure the reading is current).
    void Update();

    // This frame's reading.
    TouchPhase phase() const { return phase_; }
    // Where the pointer is this frame; (0, 0) when the phase is None.
    glm::vec2 position() const { return phase_ == TouchPhase::None ? glm::vec2(0.0f) : position_; }
    // Where the pointer was last seen, whatever the phase.
    glm::vec2 lastPosition() const { return position_; }
    // Pressed this frame (Began, Moved or Stationary).
    bool pressed() const {
        return phase_ == TouchPhase::Began || phase_ == TouchPhase::Moved || phase_ == TouchPhase::Stationary;
    }
    PointerSource source() const { return source_; }

  private:
    struct Event {
        TouchPhase phase;
        glm::vec2 position;
        PointerSource source;
    };
    void PlayScriptEntries(long frame);

    std::deque<Event> queue_;
    bool down_ = false;
    TouchPhase phase_ = TouchPhase::None;
    glm::vec2 position_{0.0f};
    PointerSource source_ = PointerSource::Touch;
    std::optional<long> updatedFrame_;

    PointerScript script_;
    size_t scriptNext_ = 0;
    glm::vec2 scriptPosition_{0.0f};
    WorldToScreen worldToScreen_;
    bool warnedNoCamera_ = false;
};

}  // namespace platform
