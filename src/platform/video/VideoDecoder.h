#pragma once
// Decodes the frames of a video file (FFmpeg) into RGBA images, one after another, from the start
// again after a rewind. No sound: the clips the game plays are silent.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/image/Image.h"

namespace platform {

class VideoDecoder {
  public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with the reason in `error`, when the file is missing or holds no decodable video.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool IsOpen() const;
    int width() const;
    int height() const;
    double FrameRate() const;
    double Duration() const;  // seconds; 0 when the file does not say

    // The next frame into `out` (resized to the video) and its time in seconds; false at the end.
    bool NextFrame(Image& out, double& seconds);
    // Back to the first frame.
    bool Rewind();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
