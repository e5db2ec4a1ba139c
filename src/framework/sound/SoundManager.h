#pragma once
// Plays sound effects and music through two small sets of sources that grow on demand up to
// their limits (7 effect sources, 5 music sources) and are then reused: first one that is idle,
// else the one started last. Pitch steps follow a major scale. Nothing plays while the player
// has sound switched off.
#include <array>
#include <string>
#include <vector>

#include "framework/core/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace Vornik {

class TargetTracker;

enum class SoundType : int { SE = 0, BGM = 1 };

class SoundManager : public SingletonComponent<SoundManager> {
  public:
    PLATFORM_COMPONENT_NAME(SoundManager)
    enum class Space : int { TwoD = 0, ThreeD = 1 };

    // One source on its own object under the manager.
    class Audio {
      public:
        int UniqueId = 0;
        SoundType Type = SoundType::SE;
        platform::Ref<platform::AudioSource> MyAudio;
        platform::Ref<TargetTracker> tracker;
        // Stops the source and its following.
        void Stop();
    };

    int maxSEAudioCount = 7;
    int maxBGMAudioCount = 5;
    std::array<int, 7> musicalScaleList{0, 2, 4, 5, 7, 9, 11};
    std::vector<Audio> soundList;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Returns the source's id, or -1 when nothing plays (no clip, or sound switched off).
    int Play(SoundType type, const platform::Asset<platform::AudioClip>& clip, Space space, int musicalScale,
             float volume);
    int Play(SoundType type, const platform::Asset<platform::AudioClip>& clip,
             platform::SceneObject* trackingTarget, Space space, int musicalScale, float volume);
    // Among the sources of `type` playing a clip of that name: id -1 stops the one that has played
    // longest, another id the source with that id.
    void Stop(SoundType type, const std::string& clipName, int id);
    bool HasAudio(SoundType type) const;
    Audio* GetAudio(int uniqueId);
    bool SetUpThreeDSound(int id, float dopplerLevel, float spread, float maxDistance);

    static float PitchOf(const std::array<int, 7>& scale, int musicalScale);

  protected:
    Audio* SetUp(SoundType type, const platform::Asset<platform::AudioClip>& clip,
                 platform::SceneObject* trackingTarget, Space space, int musicalScale);
    // The source a new sound of that type plays on.
    Audio& GetAudio(SoundType type);

  private:
    Audio& Create(SoundType type);
    int MaxCount(SoundType type) const { return type == SoundType::SE ? maxSEAudioCount : maxBGMAudioCount; }
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::SoundType> {
    static inline const std::vector<std::pair<Vornik::SoundType, const char*>> names{
        {Vornik::SoundType::SE, "SE"}, {Vornik::SoundType::BGM, "BGM"}};
};
