// Audio clips from WAV bytes made here, and sources whose state runs on the game clock.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file of a sine tone: `format` 1 (integer PCM) or 3 (float), `bits` per sample.
std::vector<std::uint8_t> SineWav(float seconds, int rate = 22050, int channels = 1, int bits = 16, int format = 1,
                                  bool extraChunk = false) {
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = 0.5 * std::sin(2.0 * M_PI * 440.0 * i / rate);
            if (format == 3) {
                float f = static_cast<float>(v);
                std::uint32_t u;
                std::memcpy(&u, &f, 4);
                Put32(data, u);
            } else if (bits == 8) {
                data.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
            } else if (bits == 16) {
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
            } else if (bits == 24) {
                std::int32_t s = static_cast<std::int32_t>(std::lround(v * 8388607));
                data.push_back(s & 0xFF);
                data.push_back((s >> 8) & 0xFF);
                data.push_back((s >> 16) & 0xFF);
            }
        }
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    if (extraChunk) {  // players skip chunks they do not know
        PutTag(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

std::string WriteTempBinary(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return WriteTempAsset(name, std::string(bytes.begin(), bytes.end()));
}

class AudioTest : public EngineTest {
protected:
    AudioSource* MakeSource(float clipSeconds) {
        auto* obj = CreateObject("Speaker");
        auto* s = obj->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(Asset<AudioClip>(AudioClip::Decode(SineWav(clipSeconds), "sounds/tone.wav")));
        return s;
    }
};

}  // namespace

TEST(AudioClipTest, DecodesEveryWavSampleFormat) {
    struct Case {
        int channels, bits, format;
        bool extraChunk;
    };
    for (auto c : {Case{1, 16, 1, false}, Case{2, 16, 1, true}, Case{1, 8, 1, false}, Case{1, 24, 1, false},
                   Case{2, 32, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bits, format " +
                     std::to_string(c.format));
        auto clip = AudioClip::Decode(SineWav(0.25f, 22050, c.channels, c.bits, c.format, c.extraChunk), "sounds/knock.wav");
        EXPECT_EQ(clip->name(), "knock");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
        // The quarter-period sample of a 440 Hz tone at half amplitude.
        const int quarter = 22050 / 440 / 4;
        EXPECT_NEAR(clip->pcm()[quarter * c.channels] / 32767.0, 0.5 * std::sin(2 * M_PI * 440 * quarter / 22050.0), 0.01);
    }
}

TEST(AudioClipTest, BadFilesAreLoadErrorsNamingTheFile) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* fragment;
    };
    auto noData = SineWav(0.1f);
    noData.resize(36);  // header and format only
    auto badBits = SineWav(0.1f);
    badBits[34] = 12;  // 12-bit samples
    std::vector<Case> cases = {
        {{'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
        {noData, "no data chunk"},
        {badBits, "unsupported sample format"},
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3}, "not a readable Ogg Vorbis stream"},
    };
    for (auto& c : cases) {
        try {
            AudioClip::Decode(c.bytes, "sounds/bad.wav");
            ADD_FAILURE() << "expected an error with " << c.fragment;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "sounds/bad.wav");
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipTest, LoadsAsAnAssetAndAMissingFileIsALoadError) {
    const std::string path = WriteTempBinary("sounds/cut.wav", SineWav(0.5f, 44100, 2));
    auto clip = Resources::Load<AudioClip>(path);
    EXPECT_EQ(clip->name(), "cut");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_THROW(Resources::Load<AudioClip>("sounds/none-such.wav"), LoadError);
}

TEST_F(AudioTest, PitchOnePointFivePlaysUntilTheClipEndsInGameTime) {
    auto* s = MakeSource(0.3f);  // 0.3 s at pitch 1.5 lasts 0.2 s
    s->SetPitch(1.5f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
    s->Play();
    const double started = Time::TimeSinceStart();
    EXPECT_TRUE(s->isPlaying());
    while (Time::TimeSinceStart() - started < 0.19) {
        Frames(1);
        ASSERT_TRUE(s->isPlaying()) << "at " << Time::TimeSinceStart() - started << " s";
        EXPECT_NEAR(s->time(), (Time::TimeSinceStart() - started) * 1.5, 1e-3);
    }
    while (Time::TimeSinceStart() - started < 0.2 - 1e-6) Frames(1);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
}

TEST_F(AudioTest, GameTimeScaleStretchesPlayback) {
    auto* s = MakeSource(0.1f);
    s->Play();
    Time::SetTimeScale(0.5f);
    Frames(10);  // 0.083 s of game time
    EXPECT_TRUE(s->isPlaying());
    Frames(3);  // 0.108 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOnTopWithoutTouchingTheClip) {
    auto* s = MakeSource(1.0f);
    auto shortClip = Asset<AudioClip>(AudioClip::Decode(SineWav(0.05f), "sounds/blip.wav"));
    s->PlayOneShot(shortClip, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->clip()->name(), "tone");
    Frames(4);  // 0.067 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPauseStopAndDisable) {
    auto* s = MakeSource(0.1f);
    s->loop = true;
    s->Play();
    Frames(30);  // half a second: five times round
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.1f);

    s->Pause();
    const float at = s->time();
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    s->gameObject()->SetActive(false);  // a source that is switched off falls silent
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());  // playOnAwake is off
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledFromATemplate) {
    const std::string clip = WriteTempBinary("sounds/bgm.wav", SineWav(0.2f));
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "Music", "components": [{"type": "AudioSource",
        "fields": {"clip": ")" + clip + R"(", "volume": 0.4, "pitch": 1.25, "loop": true, "spatialBlend": 1,
                   "rolloffMode": "Linear"}}]})"), "test");
    auto* s = Instantiate(*t)->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.25f);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    Frames(60);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, HeadlessRunOpensNoDevice) {
    auto* audio = engine().AddModule<Audio>();
    auto* s = MakeSource(0.1f);
    s->Play();
    Frames(3);
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_TRUE(s->isPlaying());
}

// A window run: with OpenAL's null backend a device opens and the voices are mirrored; where no
// device opens at all the game carries on with the same state.
TEST(AudioDeviceTest, WindowRunPlaysOnTheDeviceOrSilentlyWithTheSameState) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::Capture log;
    EngineConfig config;
    config.headless = false;
    Engine engine(config);
    auto* audio = engine.AddModule<Audio>();
    auto* listener = CreateObject("Main Camera")->AddComponent<AudioListener>();
    listener->transform().SetPosition({0, 0, -10});
    auto* obj = CreateObject("Pin");
    obj->transform().SetPosition({2, 1, 0});
    auto* s = obj->AddComponent<AudioSource>();
    s->spatialBlend = 1.0f;
    s->SetClip(Asset<AudioClip>(AudioClip::Decode(SineWav(0.1f), "sounds/knock.wav")));
    s->Play();
    s->PlayOneShot(s->clip());
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(s->isPlaying());
    if (audio->deviceOpen()) {
        EXPECT_EQ(audio->mirroredVoices(), 2u);
    } else {
        EXPECT_TRUE(log.Contains("no sound device", Log::Level::Warning));
    }
    for (int i = 0; i < 8; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->mirroredVoices(), 0u);
}
