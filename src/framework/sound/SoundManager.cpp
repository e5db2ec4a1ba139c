/*
 * Plays clips on pooled audio sources. Play calls SetUp, which picks a source through GetAudio,
 * gives it clip, pitch and space, and attaches a tracker if there is a target to follow. Create
 * appends to soundList and nothing is removed, so an entry's UniqueId is also its index. Callers
 * keep that id, not a pointer, because growing the list can move its entries.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "framework/camera/TargetTracker.h"
#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"

namespace Vornik {

PLATFORM_COMPONENT(SoundManager)

namespace {
const char* KindName(SoundType type) {
    return type == SoundType::SE ? "SE" : "BGM";
}
}  // namespace

void SoundManager::Audio::Stop() {
    if (MyAudio) MyAudio->Stop();
    // The tracker stays on the object, switched off, so SetUp can turn it on again.
    if (tracker) {
        tracker->UpdateIsTrack(false);
        tracker->SetEnabled(false);
    }
}

void SoundManager::Fields(platform::FieldVisitor& v) {
    v("maxSEAudioCount", maxSEAudioCount);
    v("maxBGMAudioCount", maxBGMAudioCount);
}

void SoundManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
}

// Turns a scale step into a pitch factor, with 12 semitones doubling the pitch. Step 4 of the
// default scale is 7 semitones, so 2^(7/12), about 1.5. Steps outside 0 to 6 are clamped.
float SoundManager::PitchOf(const std::array<int, 7>& scale, int musicalScale) {
    int i = std::clamp(musicalScale, 0, 6);
    return std::pow(2.0f, scale[i] / 12.0f);
}

int SoundManager::Play(SoundType type, const platform::Asset<platform::AudioClip>& clip, Space space,
                       int musicalScale, float volume) {
    return Play(type, clip, nullptr, space, musicalScale, volume);
}

int SoundManager::Play(SoundType type, const platform::Asset<platform::AudioClip>& clip,
                       platform::SceneObject* trackingTarget, Space space, int musicalScale, float volume) {
    Audio* audio = SetUp(type, clip, trackingTarget, space, musicalScale);
    if (!audio || !audio->MyAudio) return -1;
    audio->MyAudio->volume = volume;
    audio->MyAudio->Play();
    platform::Trace::Write("sound", {{"clip", clip->name()}, {"kind", KindName(type)}});
    return audio->UniqueId;
}

SoundManager::Audio* SoundManager::SetUp(SoundType type, const platform::Asset<platform::AudioClip>& clip,
                                         platform::SceneObject* trackingTarget, Space space,
                                         int musicalScale) {
    Config* config = Config::Instance();
    // Checked before GetAudio, so a sound that can't play neither creates a source nor cuts one
    // off.
    if (!clip || !config || !config->CanPlaySound()) return nullptr;
    Audio& audio = GetAudio(type);
    platform::AudioSource* source = audio.MyAudio.get();
    if (!source) return nullptr;
    source->SetClip(clip);
    source->SetPitch(PitchOf(musicalScaleList, musicalScale));
    if (space == Space::TwoD) {
        source->spatialBlend = 0.0f;
    } else {
        // These values are set again on each 3D sound, so adjustments from SetUpThreeDSound last
        // only until the source is reused for one.
        source->spatialBlend = 1.0f;
        source->dopplerLevel = 0.0f;
        source->maxDistance = 20.0f;
        source->rolloffMode = platform::AudioRolloffMode::Custom;
    }
    if (trackingTarget) {
        // One tracker per source, added the first time it has to follow something.
        if (!audio.tracker) audio.tracker = source->gameObject()->AddComponent<TargetTracker>();
        audio.tracker->SetEnabled(true);
        audio.tracker->UpdateIsSyncDirection(false);
        audio.tracker->UpdateTargetInTheMoment(trackingTarget);
        audio.tracker->UpdateIsTrack(true);
    }
    return &audio;
}

SoundManager::Audio& SoundManager::Create(SoundType type) {
    platform::SceneObject* obj = platform::CreateObject(KindName(type));
    obj->transform().SetParent(&transform(), false);
    auto* source = obj->AddComponent<platform::AudioSource>();
    // The source must wait for Play, as it has no clip or pitch yet.
    source->playOnAwake = false;
    source->loop = type == SoundType::BGM;
    Audio audio;
    // Taken before the push, so the first source gets 0 and the id matches its index.
    audio.UniqueId = static_cast<int>(soundList.size());
    audio.Type = type;
    audio.MyAudio = source;
    soundList.push_back(audio);
    // This reference holds only until the next Create, which may move the list.
    return soundList.back();
}

SoundManager::Audio& SoundManager::GetAudio(SoundType type) {
    int count = 0;
    for (auto& a : soundList)
        if (a.Type == type) ++count;
    // Below the limit a new source is made even if an idle one exists. A limit of 0 or less still
    // allows one.
    if (count < std::max(1, MaxCount(type))) return Create(type);
    for (auto& a : soundList)
        if (a.Type == type && a.MyAudio && !a.MyAudio->isPlaying()) return a;
    // All busy: the one started last is cut off (the later of equals, so a burst in one frame
    // keeps reusing the same source and the earlier sounds play on).
    Audio* latest = nullptr;
    // With times 3.0, 0.5 and 0.5 the third source is taken.
    for (auto& a : soundList)
        if (a.Type == type && a.MyAudio && (!latest || a.MyAudio->time() <= latest->MyAudio->time()))
            latest = &a;
    // Create is reached only if no entry of this type has a source left, and then goes past the
    // limit.
    return latest ? *latest : Create(type);
}

// The name filter comes before the id, so an id whose source now plays another clip stops nothing.
// That protects a sound which has since taken over the source. With id -1 and equal times, the
// first in the list stops.
void SoundManager::Stop(SoundType type, const std::string& clipName, int id) {
    std::vector<Audio*> playing;
    for (auto& a : soundList)
        if (a.Type == type && a.MyAudio && a.MyAudio->isPlaying() && a.MyAudio->clip() &&
            a.MyAudio->clip()->name() == clipName)
            playing.push_back(&a);
    if (playing.empty()) return;
    if (id == -1) {
        auto longest = std::max_element(playing.begin(), playing.end(), [](Audio* a, Audio* b) {
            return a->MyAudio->time() < b->MyAudio->time();
        });
        (*longest)->Stop();
        return;
    }
    for (Audio* a : playing)
        if (a->UniqueId == id) a->Stop();
}

// True once a source of this type has been created, whether or not it is playing.
bool SoundManager::HasAudio(SoundType type) const {
    return std::any_of(soundList.begin(), soundList.end(), [type](const Audio& a) { return a.Type == type; });
}

// Looks the id up as an index. The -1 of a failed Play gives null without a log entry.
SoundManager::Audio* SoundManager::GetAudio(int uniqueId) {
    if (uniqueId < 0 || uniqueId >= static_cast<int>(soundList.size())) return nullptr;
    Audio& a = soundList[uniqueId];
    if (a.UniqueId != uniqueId) {
        platform::Log::Error("error. can't get audio. id:" + std::to_string(uniqueId));
        return nullptr;
    }
    return &a;
}

// Call it after Play with the id it returned, because SetUp overwrites the doppler, distance and
// rolloff of a 3D sound. Doppler is clamped to 0 to 5 and spread to 0 to 360, while maxDistance is
// taken as given.
bool SoundManager::SetUpThreeDSound(int id, float dopplerLevel, float spread, float maxDistance) {
    Audio* a = GetAudio(id);
    if (!a || !a->MyAudio) return false;
    a->MyAudio->dopplerLevel = std::clamp(dopplerLevel, 0.0f, 5.0f);
    a->MyAudio->spread = std::clamp(spread, 0.0f, 360.0f);
    a->MyAudio->maxDistance = maxDistance;
    a->MyAudio->rolloffMode = platform::AudioRolloffMode::Custom;
    return true;
}

}  // namespace Vornik
