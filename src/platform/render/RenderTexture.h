#pragma once
// A texture that a camera draws into (its targetTexture) and a UI raw image shows. The pixels live
// on the graphics card only; in a headless run it is just its size.
// Asset form: {"width": 512, "height": 512}
#include <memory>
#include <string>

namespace platform {

class RenderTexture {
  public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned long uid() const { return uid_; }

    static std::shared_ptr<RenderTexture> LoadAsset(const std::string& path);

  private:
    int width_, height_;
    unsigned long uid_;
};

}  // namespace platform
