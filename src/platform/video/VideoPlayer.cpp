#include "platform/video/VideoPlayer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace platform {

PLATFORM_COMPONENT(VideoPlayer)

void VideoPlayer::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("isLooping", isLooping);
}

void VideoPlayer::Prepare() {
    if (prepared_ && openedClip_ == clip) return;
    prepared_ = false;
    hasNext_ = false;
    std::string error;
    if (clip.empty() || !decoder_.Open(Resources::FullPath(clip), error)) {
        // Said once per clip: whoever waits for the clip asks again.
        if (failedClip_ != clip) Log::Warningf("video {} cannot be played: {}", clip, clip.empty() ? "no clip" : error);
        failedClip_ = clip;
        return;
    }
    openedClip_ = clip;
    loopOffset_ = 0;
    if (!Decode()) {
        if (failedClip_ != clip) Log::Warningf("video {} has no frames", clip);
        failedClip_ = clip;
        return;
    }
    failedClip_.clear();
    // The first frame is there at once, so a prepared player never shows an empty texture. The
    // version only grows, so the renderer uploads every new picture.
    unsigned version = texture_->pixels().version;
    texture_->pixels() = next_;
    texture_->pixels().version = version + 1;
    frameTime_ = nextTime_;
    hasNext_ = Decode();
    prepared_ = true;
}

bool VideoPlayer::Decode() {
    double seconds = 0;
    if (!decoder_.NextFrame(next_, seconds)) return false;
    nextTime_ = seconds + loopOffset_;
    return true;
}

void VideoPlayer::Play() {
    if (!prepared_) Prepare();
    if (!prepared_) return;
    playing_ = true;
    clock_ = frameTime_;
    framesShown_ = 1;
}

void VideoPlayer::Stop() { playing_ = false; }

void VideoPlayer::OnUpdate() {
    if (!playing_) return;
    clock_ += Time::DeltaTime();
    bool shown = false;
    while (hasNext_ && nextTime_ <= clock_) {
        std::swap(texture_->pixels().rgba, next_.rgba);
        texture_->pixels().width = next_.width;
        texture_->pixels().height = next_.height;
        frameTime_ = nextTime_;
        shown = true;
        hasNext_ = Decode();
        if (!hasNext_ && isLooping && decoder_.Rewind()) {
            // The loop goes on after the last frame's time plus one frame.
            double step = decoder_.FrameRate() > 0 ? 1.0 / decoder_.FrameRate() : 0.04;
            loopOffset_ = frameTime_ + step;
            hasNext_ = Decode();
        }
    }
    if (shown) {
        ++texture_->pixels().version;
        ++framesShown_;
    }
    if (!hasNext_ && clock_ > frameTime_) playing_ = false;
}

}  // namespace platform
