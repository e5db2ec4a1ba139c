#pragma once
// The game's sound manager: plays its sounds by kind from the sound table, and the music loop
// for the whole scene.
#include "framework/sound/SoundManager.h"
#include "game/sound/SoundTable.h"

class ThisSoundManager : public Vornik::SoundManager {
  public:
    PLATFORM_COMPONENT_NAME(ThisSoundManager)
    static constexpr float kMusicVolume = 0.35f;
    static constexpr float kButtonVolume = 0.5f;
    static constexpr float kPraiseVolume = 0.7f;

    static ThisSoundManager* Get() { return dynamic_cast<ThisSoundManager*>(SoundManager::Instance()); }

    void Fields(platform::FieldVisitor& v) override;
    ~ThisSoundManager() override;
    void OnCreate() override;
    void OnStart() override;

    using SoundManager::Play;
    int Play(AudioClipType clipType, Vornik::SoundType type, Space space, int musicalScale, float volume);
    // A light sound effect on the 2D effect sources.
    int PlaySE(AudioClipType clipType, float volume) {
        return Play(clipType, Vornik::SoundType::SE, Space::TwoD, 0, volume);
    }

    // The praise chime under a praise word; each step of `musicalScale` raises it a note of the
    // major scale, so a run of praises climbs.
    int PlayPraise(int musicalScale = 0) {
        return Play(AudioClipType::Praise, Vornik::SoundType::SE, Space::TwoD, musicalScale, kPraiseVolume);
    }

    platform::Asset<SoundTable> soundTable;
    bool playMusic = false;

  private:
    int buttonClickHandler_ = -1;
};
