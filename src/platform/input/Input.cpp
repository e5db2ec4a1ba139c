/*
 * Turns pointer events, live or scripted, into one touch whose phase and position hold for a whole
 * frame. Feed only queues; the first Update of a frame adds the script entries now due, then reads
 * the queue according to whether the pointer is down. It stops after a press or a release and
 * leaves the rest queued, so a quick tap still shows both, in separate frames.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
        case TouchPhase::None:
            return "None";
    }
    return "None";
}

Input* Input::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<Input>() : nullptr;
}

void Input::Feed(TouchPhase phase, glm::vec2 position, PointerSource source) {
    if (phase == TouchPhase::Stationary || phase == TouchPhase::None) return;
    // A NaN never equals itself, so it would count as movement in Update.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    queue_.push_back({phase, position, source});
}

void Input::PlayScript(PointerScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
}

void Input::PlayScriptEntries(long frame) {
    const auto& entries = script_.entries();
    // Entries must be in ascending frame order, as the loop stops at the first later one. Frames
    // that were skipped are caught up: at frame 5, entries for 3 and 5 both play and 8 waits.
    while (scriptNext_ < entries.size() && entries[scriptNext_].frame <= frame) {
        const auto& e = entries[scriptNext_++];
        // An entry without a point reuses the last scripted position, so a release can follow a
        // press without repeating it.
        if (e.screen) {
            scriptPosition_ = *e.screen;
        } else if (e.world) {
            if (worldToScreen_) {
                scriptPosition_ = worldToScreen_(glm::vec3(e.world->x, e.world->y, 0.0f));
            } else if (!warnedNoCamera_) {
                warnedNoCamera_ = true;
                Log::Errorf("input: {} gives world points but no camera converts them; the pointer stays put",
                            script_.file());
            }
        }
        switch (e.phase) {
            case PointerScriptEntry::Phase::Down:
                Feed(TouchPhase::Began, scriptPosition_);
                break;
            case PointerScriptEntry::Phase::Move:
                Feed(TouchPhase::Moved, scriptPosition_);
                break;
            case PointerScriptEntry::Phase::Up:
                Feed(TouchPhase::Ended, scriptPosition_);
                break;
        }
    }
}

void Input::Update() {
    const long frame = Time::FrameCount();
    // A second pass in the same frame would replace Began or Ended before everyone had read it.
    if (updatedFrame_ && *updatedFrame_ == frame) return;
    updatedFrame_ = frame;
    PlayScriptEntries(frame);

    if (!down_) {
        // Ends the Ended or Canceled of the frame before, which therefore lasts one frame.
        phase_ = TouchPhase::None;
        // Motion and releases while nothing is pressed (a hovering mouse) mean nothing here.
        while (!queue_.empty()) {
            Event e = queue_.front();
            queue_.pop_front();
            if (e.phase == TouchPhase::Began) {
                down_ = true;
                phase_ = TouchPhase::Began;
                position_ = e.position;
                source_ = e.source;
                return;  // what follows the press reads from the next frame on
            }
        }
        return;
    }

    // Stays true once set, so a move from 10 to 20 and back to 10 within a frame still counts as
    // motion.
    bool moved = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
            down_ = false;
            phase_ = e.phase;
            position_ = e.position;
            return;
        }
        // Motion, or a second press without a release in between (a lost release): the pointer moves.
        if (e.position != position_) moved = true;
        position_ = e.position;
    }
    // A held mouse reports Moved even at rest; other sources give Stationary.
    phase_ = (moved || source_ == PointerSource::Mouse) ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace platform
