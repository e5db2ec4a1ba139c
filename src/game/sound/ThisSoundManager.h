#pragma once
// The game's sounds by name.
#include "framework/sound/SoundManager.h"

enum class AudioClipType : int { Knock = 0, Cut = 1, Explode = 2 };

class ThisSoundManager : public Vornik::SoundManager {
  public:
    PLATFORM_COMPONENT_NAME(ThisSoundManager)

    static ThisSoundManager* Get() { return dynamic_cast<ThisSoundManager*>(SoundManager::Instance()); }

    int Play(AudioClipType clip, Vornik::SoundType type, Vornik::SoundSpace space, int musicalScale,
             float volume) {
        return PlayClip(static_cast<int>(clip), type, space, musicalScale, volume);
    }
};
