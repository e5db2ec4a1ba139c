#pragma once
// The sound output: an engine module on OpenAL Soft. In a window run it opens the default device
// on the first frame and mirrors every playing AudioSource to an OpenAL source each frame (gain,
// pitch, loop, 2D or 3D placement) with the listener at the first AudioListener. A headless run
// never opens a device, and a window run where no device opens carries on silently; either way
// the sources keep their state on the game clock.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/EngineModule.h"

namespace platform {

class AudioClip;

class Audio : public EngineModule {
  public:
    Audio();
    ~Audio() override;

    const char* ModuleName() const override { return "Audio"; }
    void OnFrameBegin() override;
    void OnFrameEnd() override;

    // The module of the current engine, or null.
    static Audio* Current();

    bool deviceOpen() const { return context_ != nullptr; }
    // Multiplies every source's volume (0..1).
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v);
    // OpenAL sources playing now (0 without a device).
    size_t mirroredVoices() const { return voices_.size(); }

  private:
    bool OpenDevice();
    void CloseDevice();
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Sync();

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool triedOpen_ = false;
    float masterVolume_ = 1.0f;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<std::uint64_t, unsigned> voices_;  // voice id -> OpenAL source
};

}  // namespace platform
