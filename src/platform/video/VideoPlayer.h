#pragma once
// Plays a video clip (an asset path such as "videos/promo_rush.mp4") into a texture, in game
// time, looping unless told not to. Prepare opens the clip and decodes its first frame; Play then
// shows the frame whose time has come each frame. Headless runs decode just the same.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoDecoder.h"

namespace platform {

class VideoPlayer : public Component {
  public:
    PLATFORM_COMPONENT_NAME(VideoPlayer)
    void Fields(FieldVisitor& v) override;
    void OnUpdate() override;

    // The clip's asset path.
    std::string clip;
    bool isLooping = true;

    void Prepare();
    bool IsPrepared() const { return prepared_; }
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The texture the frames are drawn into (the clip's size once prepared).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Frames shown since Play, and the time of the one shown last.
    long FramesShown() const { return framesShown_; }
    double FrameTime() const { return frameTime_; }

  private:
    bool Decode();
    VideoDecoder decoder_;
    std::string openedClip_, failedClip_;
    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    Image next_;
    double nextTime_ = 0, frameTime_ = 0, clock_ = 0, loopOffset_ = 0;
    bool hasNext_ = false, prepared_ = false, playing_ = false;
    long framesShown_ = 0;
};

}  // namespace platform
