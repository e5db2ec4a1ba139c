/*
 * Plays sounds by kind: Play finds the clip in soundTable and hands it to the base manager.
 * OnCreate adds a click sound to the AnyClick event shared by the buttons, and OnStart begins the
 * music if playMusic is set.
 */
#include "game/sound/ThisSoundManager.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/parts/ButtonParts.h"

PLATFORM_COMPONENT(ThisSoundManager)

void ThisSoundManager::Fields(platform::FieldVisitor& v) {
    SoundManager::Fields(v);
    v("soundTable", soundTable);
    v("playMusic", playMusic);
}

void ThisSoundManager::OnCreate() {
    SoundManager::OnCreate();
    buttonClickHandler_ =
        Vornik::ButtonParts::AnyClick().Add([this] { PlaySE(AudioClipType::Button, kButtonVolume); });
}

// Scenes going away delete their components without their destroy hook, so the click handler
// goes with the object itself.
ThisSoundManager::~ThisSoundManager() {
    // The handler captures this, so it must not outlive the object. -1 means that none was added,
    // as when OnCreate never ran.
    if (buttonClickHandler_ >= 0) Vornik::ButtonParts::AnyClick().Remove(buttonClickHandler_);
}

void ThisSoundManager::OnStart() {
    if (playMusic) Play(AudioClipType::Music, Vornik::SoundType::BGM, Space::TwoD, 0, kMusicVolume);
}

int ThisSoundManager::Play(AudioClipType clipType, Vornik::SoundType type, Space space, int musicalScale,
                           float volume) {
    if (!soundTable) return -1;
    return SoundManager::Play(type, soundTable->GetSound(clipType), space, musicalScale, volume);
}
