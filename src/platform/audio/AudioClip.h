#pragma once
// A sound: 16-bit PCM samples in memory, decoded from WAV (8/16/24/32-bit integer or 32-bit
// float PCM) or Ogg Vorbis when loaded. The clip's name is its file name without the extension.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    // "sounds/knock.wav", "sounds/bgm.ogg"; throws LoadError naming the file on a bad or missing file.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
    // Decodes a file in memory; `label` names it in errors. The format is read from the content.
    static std::shared_ptr<AudioClip> Decode(const std::vector<std::uint8_t>& bytes,
                                             const std::string& label);
    // A clip from interleaved samples (generated sounds, tests).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Sample frames (one sample per channel each).
    long samples() const { return channels_ > 0 ? static_cast<long>(pcm_.size()) / channels_ : 0; }
    // Seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(samples()) / sampleRate_ : 0.0f; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }

  private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::vector<std::int16_t> pcm_;
};

}  // namespace platform
