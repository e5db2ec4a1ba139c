#pragma once
// Plays the game's sound effects and music, only while the player allows sound.
#include "framework/core/SingletonComponent.h"
#include "platform/core/Fields.h"

namespace Vornik {

enum class SoundType : int { SE = 0, BGM = 1 };
enum class SoundSpace : int { TwoD = 0, ThreeD = 1 };

class SoundManager : public SingletonComponent<SoundManager> {
  public:
    PLATFORM_COMPONENT_NAME(SoundManager)

    void OnCreate() override;

    // Plays a clip of the game's sound table; returns the source id, or -1 when nothing plays.
    int PlayClip(int clipType, SoundType type, SoundSpace space, int musicalScale, float volume);

    struct Played {
        int clipType;
        SoundType type;
        float volume;
    };
    const std::vector<Played>& PlayedSounds() const { return played; }

  private:
    std::vector<Played> played;
};

}  // namespace Vornik
