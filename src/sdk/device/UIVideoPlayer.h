#pragma once
// Plays a video clip into the raw image beside it: prepares the clip, waits until it is ready,
// shows its texture and plays it, and says when playback started.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace Mabble {

class UIVideoPlayer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(UIVideoPlayer)
    static constexpr float waitTime = 0.1f;

    void OnCreate() override;
    void OnStart() override;

    void Play(const std::string& clip, std::function<void()> onPlayStart);
    // The current clip again, without a start action.
    void Play();
    void Stop();

    platform::VideoPlayer* videoPlayer() const { return player.get(); }
    platform::ui::RawImage* image() const { return rawImage.get(); }
    bool IsRunning() const { return static_cast<bool>(currentRoutine); }

  private:
    platform::Routine PlayRoutine(std::function<void()> onPlayStart);
    platform::Ref<platform::ui::RawImage> rawImage;
    platform::Ref<platform::VideoPlayer> player;
    platform::RoutineId currentRoutine;
};

}  // namespace Mabble
