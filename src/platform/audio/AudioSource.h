#pragma once
// A sound emitter on a scene object. Its playing state runs on the game clock from the clip's
// length and the pitch, so it reads the same with or without a sound device: a 0.3 s clip at
// pitch 1.5 plays for 0.2 s of game time. The Audio module mirrors the state to OpenAL when a
// device is open.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
template <>
struct EnumNames<AudioRolloffMode> {
    static inline const std::vector<std::pair<AudioRolloffMode, const char*>> names{
        {AudioRolloffMode::Logarithmic, "Logarithmic"},
        {AudioRolloffMode::Linear, "Linear"},
        {AudioRolloffMode::Custom, "Custom"}};
};

class AudioSource : public Component {
  public:
    PLATFORM_COMPONENT_NAME(AudioSource)

    // Serialised settings.
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = true;  // plays its clip whenever it becomes enabled
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: 2D (no placement), 1: 3D at the object's position
    float dopplerLevel = 1.0f;  // 0..5
    float spread = 0.0f;        // degrees, 0..360
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    const Asset<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what the source plays.
    void SetClip(Asset<AudioClip> clip);
    float pitch() const { return pitch_; }
    // 0..3; a change keeps the playback position and runs faster or slower from now on.
    void SetPitch(float pitch);

    // Plays the clip from the start (restarts it when playing).
    void Play();
    // Stops the clip and every one-shot sound.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever plays, at volume × volumeScale; it does not loop and
    // does not change clip() or time().
    void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1.0f);

    // The clip or a one-shot sound is playing.
    bool isPlaying() const;
    // Playback position of the clip in seconds of the clip (0 when stopped).
    float time() const;
    void SetTime(float seconds);

    // What plays now, for the Audio module.
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        bool loop;
        float position;  // seconds of the clip
    };
    std::vector<Voice> ActiveVoices() const;

  private:
    struct Track {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        double anchorTime = 0;      // game time of the last anchor
        double anchorPosition = 0;  // clip seconds at that time
        bool paused = false;
    };
    double PositionOf(const Track& t) const;
    bool Playing(const Track& t) const;
    bool Loops(const Track& t) const;  // the clip follows `loop`; one-shots never loop
    void Reanchor();
    void Prune();
    Track Start(std::shared_ptr<const AudioClip> clip, float volumeScale);

    Asset<AudioClip> clip_;
    float pitch_ = 1.0f;
    bool hasMain_ = false;
    Track main_;
    mutable std::vector<Track> oneShots_;
};

}  // namespace platform
