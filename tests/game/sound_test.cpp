// The sound manager's source sets and the shipped sound table.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/Config.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/PointerEvents.h"
#include "support/EngineFixture.h"
#include "support/TraceEvents.h"
#include "ui/parts/ButtonParts.h"

using namespace platform;
using Vornik::SoundType;
using Space = Vornik::SoundManager::Space;

namespace {

// Plays sounds through the sound manager and inspects the audio sources and trace events that
// result. Play returns the id of the source it used, or -1 when nothing plays, and Source turns
// such an id into the audio source behind it. Most tests look at the source straight after the
// call; frames are run where start times must differ or an object has to go. The last test leaves
// playback aside and measures the samples of the shipped clips.
class SoundTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = CreateObject("SoundManager")->AddComponent<ThisSoundManager>();
        sound->soundTable = Resources::Load<SoundTable>("sounds/SoundTable.json");
        // The config is a shared instance and one test turns sound off, so it is turned on again
        // for each test.
        Vornik::Config::Instance()->SetCanPlaySound(true);
    }
    // Makes a mono clip of constant samples at 8000 a second, so 2.0 s gives 16000 samples. The
    // name matters: Stop finds a playing clip by it.
    Asset<AudioClip> Clip(const char* name, float seconds) {
        return Asset<AudioClip>(
            AudioClip::FromSamples(name, std::vector<std::int16_t>(int(seconds * 8000), 100), 1, 8000));
    }
    AudioSource* Source(int id) { return sound->GetAudio(id)->MyAudio.get(); }

    ThisSoundManager* sound = nullptr;
    TraceEvents trace;
};

TEST_F(SoundTest, WithSoundOffNothingPlaysAndNoSourceIsMade) {
    Vornik::Config::Instance()->SetCanPlaySound(false);
    EXPECT_EQ(sound->Play(AudioClipType::Knock, SoundType::SE, Space::TwoD, 0, 0.6f), -1);
    EXPECT_FALSE(sound->HasAudio(SoundType::SE));
    EXPECT_EQ(trace.Count("sound"), 0);
}

// No frame passes between the plays, so no source falls idle. Ids 0 to 6 are new sources; the
// eighth play finds seven busy and takes 6, the last one started. It is still traced, hence 8
// events from 7 sources.
TEST_F(SoundTest, EightKnocksInOneFrameFillSevenSourcesAndReuseTheLastStarted) {
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(sound->Play(AudioClipType::Knock, SoundType::SE, Space::TwoD, 0, 0.6f));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(sound->soundList.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Source(i)->isPlaying()) << i;
    EXPECT_EQ(trace.Count("sound", {{"clip", "knock"}, {"kind", "SE"}}), 8);
    // Once one is idle, it is taken before any playing source.
    Source(2)->Stop();
    EXPECT_EQ(sound->Play(AudioClipType::Cut, SoundType::SE, Space::TwoD, 0, 0.8f), 2);
}

TEST_F(SoundTest, EveryButtonClicksWithTheButtonSoundWhileTheSoundManagerLives) {
    auto* button = CreateObject("Button")->AddComponent<Vornik::ButtonParts>();
    button->useAniamtion = false;
    button->OnPointerClick(platform::ui::PointerEventData{});
    EXPECT_EQ(trace.Count("sound", {{"clip", "button"}, {"kind", "SE"}}), 1);
    // A scene without the sound manager (it went with its scene) clicks silently.
    Destroy(sound->gameObject());
    // The destroyed manager is gone after a frame, so the second click finds none. The trace keeps
    // its earlier events, so a count still at 1 means that click added nothing.
    Frames(1);
    button->OnPointerClick(platform::ui::PointerEventData{});
    EXPECT_EQ(trace.Count("sound", {{"clip", "button"}}), 1);
}

TEST_F(SoundTest, APraiseChimesOnAnEffectSourceANoteHigherForEachStep) {
    int id = sound->PlayPraise(2);
    ASSERT_GE(id, 0);
    // Step 2 is the third note of the major scale, four semitones up: 2^(4/12) = 1.2599.
    EXPECT_NEAR(Source(id)->pitch(), 1.2599f, 1e-3f);
    EXPECT_EQ(trace.Count("sound", {{"clip", "praise"}, {"kind", "SE"}}), 1);
}

TEST_F(SoundTest, MusicalScaleStepsPitchUpAMajorScaleAndIsClamped) {
    // Step 3 is five semitones up, 2^(5/12) = 1.3348, and step 6 is eleven, 2^(11/12) = 1.8877.
    // Steps below 0 are held at 0 and those above 6 at 6, so -4 gives 1.0 and 12 gives the same
    // pitch as 6.
    for (auto [step, pitch] : {std::pair{3, 1.3348f}, {0, 1.0f}, {-4, 1.0f}, {6, 1.8877f}, {12, 1.8877f}}) {
        int id = sound->Play(AudioClipType::Knock, SoundType::SE, Space::TwoD, step, 0.6f);
        EXPECT_NEAR(Source(id)->pitch(), pitch, 1e-3f) << step;
    }
}

TEST_F(SoundTest, StopByNameStopsTheEarliestOrTheOneAskedFor) {
    auto ding = Clip("ding", 2.0f);
    int first = sound->Play(SoundType::SE, ding, Space::TwoD, 0, 1.0f);
    // The gap gives the two dings different start times, so it is clear which is the earliest. The
    // 2 s clips outlast the whole test, so a source that is not playing was stopped.
    Frames(10);
    int second = sound->Play(SoundType::SE, ding, Space::TwoD, 0, 1.0f);
    int other = sound->Play(SoundType::SE, Clip("dong", 2.0f), Space::TwoD, 0, 1.0f);
    Frames(1);
    // With -1 for the id the earliest ding is stopped; with a real id both the id and the name
    // have to match.
    sound->Stop(SoundType::SE, "ding", -1);
    EXPECT_FALSE(Source(first)->isPlaying());
    EXPECT_TRUE(Source(second)->isPlaying());
    sound->Stop(SoundType::SE, "ding", other);  // not playing "ding": nothing
    EXPECT_TRUE(Source(other)->isPlaying());
    sound->Stop(SoundType::SE, "ding", second);
    EXPECT_FALSE(Source(second)->isPlaying());
}

TEST_F(SoundTest, MusicLoopsOnItsOwnSourcesAndThreeDSoundsAreSetUp) {
    int music = sound->Play(AudioClipType::Music, SoundType::BGM, Space::TwoD, 0, 0.35f);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(Source(music)->loop);
    EXPECT_EQ(Source(music)->gameObject()->name(), "BGM");
    int knock = sound->Play(AudioClipType::Knock, SoundType::SE, Space::ThreeD, 0, 0.6f);
    EXPECT_FLOAT_EQ(Source(knock)->spatialBlend, 1.0f);
    // Values out of range are clamped rather than refused: a doppler level of 9 becomes 5 and a
    // spread of -5 becomes 0. An id with no source makes the call return false.
    EXPECT_TRUE(sound->SetUpThreeDSound(knock, 9.0f, -5.0f, 30.0f));
    EXPECT_FLOAT_EQ(Source(knock)->dopplerLevel, 5.0f);
    EXPECT_FLOAT_EQ(Source(knock)->spread, 0.0f);
    EXPECT_FALSE(sound->SetUpThreeDSound(99, 0, 0, 1));
}

// Every sound the game plays is in the table, short where it is an effect, and none clips or
// starts or ends with a click; effects are matched in loudness.
TEST_F(SoundTest, ShippedClipsAreCleanAndMatched) {
    std::vector<double> loudness;
    // Going through the enum's names rather than the table makes a type without a clip fail here,
    // under its own name.
    for (auto& [type, name] : EnumNames<AudioClipType>::names) {
        auto clip = sound->soundTable->GetSound(type);
        ASSERT_TRUE(clip) << name;
        const auto& pcm = clip->pcm();
        ASSERT_FALSE(pcm.empty()) << name;
        int peak = 0;
        double sum = 0;
        for (auto s : pcm) {
            peak = std::max(peak, std::abs(int(s)));
            sum += double(s) * s;
        }
        EXPECT_LT(peak, 32000) << name << " clips";
        EXPECT_LT(std::abs(pcm.front()), 200) << name;
        EXPECT_LT(std::abs(pcm.back()), 200) << name;
        // Music has been checked for peak and edges by now; it may be long, and its loudness is
        // not compared with the effects.
        if (type == AudioClipType::Music) continue;
        EXPECT_LT(clip->length(), 1.0f) << name;
        // Mean square level in decibels against full scale: a steady sample at a tenth of 32767
        // gives -20. A silent clip gives minus infinity, which the spread check below then fails.
        loudness.push_back(10 * std::log10(sum / pcm.size() / (32767.0 * 32767.0)));
    }
    auto [quiet, loud] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loud - *quiet, 8.0);
}

}  // namespace
