// Audio clips from WAV bytes made here, and sources whose state runs on the game clock.
#include <algorithm>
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

// Tests audio decoding and playback on tones made in the test itself: SineWav builds WAV bytes
// through the little-endian Put helpers, and FromHex unpacks an embedded Ogg tone. The
// AudioClipTest cases hand such bytes to AudioClip::Decode, or go through a temporary file and
// Resources::Load, and check samples, length and errors. The AudioTest cases take a source from
// MakeSource, step frames and compare its playing state and position with game time. The last test
// builds its own engine in window mode, where the same state must hold whether or not a sound
// device opens.
void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Low half first, then high half, so 0x11223344 is written as 44 33 22 11, the byte order RIFF
// files use.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters with no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV file of a sine tone: `format` 1 (integer PCM) or 3 (float), `bits` per sample.
std::vector<std::uint8_t> SineWav(float seconds, int rate = 22050, int channels = 1, int bits = 16,
                                  int format = 1, bool extraChunk = false) {
    // lround takes halves away from zero: 0.25 s at 22050 Hz is 5512.5, so 5513 frames are
    // written. The clip is then 0.250023 s long, which is why the length checks allow 1e-4.
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // The value depends on the frame and not on the channel, so both sides of a stereo
            // file carry the same tone, interleaved frame by frame.
            const double v = 0.5 * std::sin(2.0 * M_PI * 440.0 * i / rate);
            // Format 3 writes four bytes a sample whatever `bits` says, so callers must pass 32
            // with it for the header to match the data.
            if (format == 3) {
                float f = static_cast<float>(v);
                std::uint32_t u;
                // Copies the bit pattern of the float; a numeric cast to an integer would turn
                // every sample of this half-amplitude tone into 0.
                std::memcpy(&u, &f, 4);
                Put32(data, u);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: a peak of 0.5 becomes 192
                // and a trough of -0.5 becomes 65.
                data.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
            } else if (bits == 16) {
                // The step through int16_t keeps the two's complement pattern of negative samples:
                // -0.5 rounds to -16384, which goes out as 0xC000.
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
            } else if (bits == 24) {
                // There is no 24-bit type, so the sample is scaled into 32 bits and its low three
                // bytes are written. A peak of 0.5 gives 4194304, or 0x400000, stored as 00 00 40.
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
        // The size counts the three payload bytes but not the pad byte that brings the chunk to an
        // even length. A reader that steps on by 3 instead of 4 would miss the "fmt " tag that
        // follows.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    PutTag(b, "fmt ");
    // 16 is the size of the plain format block written below: two 16-bit fields, two 32-bit ones
    // and two more 16-bit ones.
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, multiplied out before the division: 22050 Hz, 2 channels and 32 bits give
    // 176400.
    Put32(b, rate * channels * bits / 8);
    // Bytes per frame across the channels: 2 for 16-bit mono, 8 for 32-bit stereo.
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field themselves. For 0.1 s of 16-bit mono the
    // file has 44 + 4410 = 4454 bytes and the field says 4446.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    // Overwrites the placeholder at offset 4 in the byte order of the host, which agrees with
    // Put32 on a little-endian machine.
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// Building the string from a range of bytes keeps the zeros that WAV data is full of; a C string
// would end at the first one. The returned path is what the tests give to Resources::Load or to a
// template.
std::string WriteTempBinary(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return WriteTempAsset(name, std::string(bytes.begin(), bytes.end()));
}

// A quarter second of a 440 Hz tone at half amplitude, 11025 Hz mono, as oggenc -q -1 wrote it.
const char* kToneOggHex =
    "4f6767530002000000000000000084c3451900000000ea3a7681011e01766f726269730000000001112b000000000000e02e"
    "00000000000099014f6767530000000000000000000084c34519010000001ced52840a44ffffffffffffffff9003766f7262"
    "697334000000586970682e4f7267206c6962566f72626973204920323032303037303420285265647563696e6720456e7669"
    "726f6e6d656e7429000000000105766f726269730f42435601000001000c5214212519534a630895525229051d63505b471d"
    "63d4394621641053884919a57b4f2a95584ac811525829451d534c534995529629451d631453482153d63165a173144b8649"
    "09256c4dae74164be899639631461d63ce5a4a9d63d631451d63525249a173183a662564143a46c5e8627c303a95a24228be"
    "c7de52e92d858a5b8abdd71a53eb2d84184b69c1086173edb5d5dc4a6ac518638c31c6c5e2532882d0905500000100004004"
    "0142435601000a0000c2500c455180d0905500400600800014457114c7711c479224cb024243560100400000020000288ee1"
    "2892234992645996655996a67996a8b9aa2ffbae2eebaeedeaba0e8486ac04008000001846a1754c2a831043ca43841463d0"
    "33a310430c4cc61c634e34a40c328833c59032885b2c2ea81004a1212b0280280000c018c418620c39e7a4645222e798944e"
    "4a039da3d451ca2895144b8c19a5125b893182ce51ea286594428ca5c58c5289b1c4540000408003004080855068c88a0020"
    "0a00803006298594428c29e614738831e51c830c31c62064ce29e818934e4ae59c93ce49891863ce310795734e4ae7a472d0"
    "49c9a413000010e00000106021141ab22200881300304892a6599a268a96a689a2678aaaea89a2aa5a9e679a9e69aaaa679a"
    "aa6aaaaaeb9aaaeaca96e799a6679aaaea99a6aa8aa6eabaa6aabaaea7aab66cbaaa2e9bae6adbaeecfab66bbbbeeea9aa6c"
    "9baa2beba6eacabaeacab6eebab6ed4b9ea7aaa2aabaae67aaaeabbaae6eabae6bdb9a6acaaea9bab26dbaae2dbbb26cebae"
    "2cebba66aaae6cbaaa2d9bae2cebaeecdab62acbba2fbaae6eabb2acfbaa2cfbbe6cebbaeedabaf08bae6bebaa2cebbe2acb"
    "be31dbb6f0cbba2e1c9327aaaaa7aaaeeb99aaebaaae6bdbaaebdabaa69aae6cbaae2d9baa2bdbaa2cebb62bcbb6ae99aa2c"
    "9bae2bdba6ebcab22acbbeefcab26e8baeebeba62cebba2acbc2eeeaba31ccb6adfba2ebeaba2acbbaafcab2aebbbaeefbb2"
    "6e0bbba6aaba6ecab2af9bb2acfbb6ae0bcbacdbba31baaeefabb22dfcaa2c0bbfaefbc232eb3e63745d5f576d591856d9f6"
    "7dddf79563d67561596d5bf95d5b67bcbe6e0cbb6efccaad0bcbb2dab6b1ccbaad2cafaf1bc32eec7c5bf8959aaadab6e9ba"
    "ba6ecab2afcbba2eb475dd5746d7f57dd5b67d5f9565dfb7855f691bc3b08caeabfbaa2cebc26bcbca2febbab0ecc22f2cab"
    "6d2bbfabebca30dbbab0dcbeb02cbfee0bcbaadbbeefeabad2b57565b97d9fb12bb7f10b0000187000000830a10c141ab222"
    "008813004010720e2906a1620a4208a1a410422a15635232e6a464ce4929a594144a49ad624c4ae69c94cc3129a194964a29"
    "a984525a2aa5c4144a692da5d6624aa9c5504a6ba5a4d64a49ada594624cadc518312625734e4ae69c9492526b2595d632e7"
    "28650e4aea20a4944a2aada4d462e69ca40e3a2b1d84d44a2a319594620ba9c4564a6aada414632b31d5d45a8e21a5184b4a"
    "b195945a6d31d5d65aab35624c4ae69c94cc392a25a5d64a2aad65ce49ea20b4d43928a9a4d4622a29c5ca39491d849432c8"
    "a894945a2ba9c4125289adb4146329a9c5d462ae29c51643492d96945a2ca9c4d6628cb5b5545327a5c592528c2595185bac"
    "b9b6d66a0ca5c4564a8bb1a4945b6b31d716638ea1a4164b2bb195945a6cb5e5d85acb35b554634aadd616638d31e5946bad"
    "3da7d6624d31d5da5aacb9d5965bccb5e74e4a6ba594164b4a31b6d6628d31e61c4a69ada4145b2929c6d65aadadc55c4329"
    "b195d25a2ca9c4d862acb5c556636aadc6165bada5b55a6badbdc6565b2eadd5dc62ac3db5946bacb5e658536d0500000c38"
    "0000049850060a0d59090044010000c630c618844629c79c93d228e59c73522ae720849052e61c841052ca9c83504a4b9973"
    "104a49299492526aad8552526aadb50200000a1c0000026cd094581ca0d0909500402a0080c171344d1455d5757d5fb12c51"
    "5455d7956de3572c4d145555766d5bf835515455d7b56ddb167e4d1455557665d9b685a2aabab26ddbb26e0bc3a8aaae6bdb"
    "b26deba8aeabdbbaaddbba2f545d59966d5bb7751dd7b675ddf6755df819b36debb66eebbef0230c47dff821e4e3fb744208"
    "00004f7000002ab061758493a2b1c0424356020019000080314a198518334831a618634c31c698000080010700800013ca40"
    "a1212b0280280000c039e79c73ce39e79c73ce39e79c73ce39e79c738e31c618638c31c618638c31c618638c31c618638c31"
    "c618638c31c618634c00c04e8403c04e84855068c84a00201c00004008212929a594524a1153ce414929a59452aa14838c4a"
    "4a29a59452a4147594524a29a59422a5a0a492524a29a594494929a594524a29a58c3a4a29a594524a29a594524a29a59452"
    "4a29a594524a29a594524a29a594524a29a594524a29a594524a29a594524a29a594524a29a594524a29a594524a29a59452"
    "4a29a5544a29a594524a29a594524a29a5140060f2e000009560e30c2b496785a3c18586ac040072030000851883104269ad"
    "a454524a2555ce41282594944a4a29959452aa9883104a2aa9a592524a29b5d24128a194504a292594524a282584104a09a1"
    "9454422ba984524a07a184124229a184544a292594ce412821850e4249a594d442481d745452292195524a2925a5943a08a1"
    "9492524b2d95525a4aa974125229a995d4526aa9b5925209a1a4564a4925a5d25a4925b5124a4925a594524b298554524925"
    "8492522a25b5965a4aa9b5d65248a99594524aa9a5d4524a25a5904a4aa99492526a259594526a2195944a4929a4d44a29a5"
    "a4544249a9a5525a4a2db5944a49a9b4545249a594944a4929a5524a4b29a5124a4aa9a5945a49298592524a299592524b25"
    "b5544a0a25a5945249a9b494524b29959252010040070e00000146545a889d665c79048e2864988002000040004080092030"
    "4050300a418030020100000000e000001f000047011011d19cc1014282c2024383c3030000000000000000000000804f6767"
    "530004c40a00000000000084c3451902000000e04b5a210c1312121112121212121212129a18ab4c52000000405b048098f1"
    "bcd3954901a298522329000000a0361b00a449de39c900ae98ae82a400000080f30900a0fd99659405a29852232900000040"
    "410180d6724d3a00ae98ae82a400000080eb0200fa7f337e5600a298522329000000a06d1200287abd579201aa98b0911400"
    "0000304f04002af7f0d92400a298d22229000000a00e0000d293e5364900a298522329000000a06d320028961c326900ae98"
    "c0480a000000d88304000d87fe3f01009e98d2465200000080820080f4349b980c0096d7aa622500bdb86f000000e6f5f8fc"
    "3a01";

std::vector<std::uint8_t> FromHex(const char* hex) {
    std::vector<std::uint8_t> out;
    // Takes two digits at a time, so "1a2b" gives 0x1a and 0x2b. Testing both characters stops at
    // the terminator without reading past it, and a lone last digit is dropped. A pair that does
    // not begin with a hex digit makes stoi throw.
    for (const char* p = hex; p[0] && p[1]; p += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}

class AudioTest : public EngineTest {
  protected:
    // Makes a source that stays silent until a test calls Play or PlayOneShot. The clip takes its
    // name "tone" from the path given to Decode, although no such file is read.
    AudioSource* MakeSource(float clipSeconds) {
        auto* obj = CreateObject("Speaker");
        auto* s = obj->AddComponent<AudioSource>();
        // Kept off so that switching the object off and on again does not start the clip, which
        // LoopPauseStopAndDisable depends on.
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
    // The cases cover each sample layout SineWav can write. The stereo ones also check that length
    // counts frames and not single samples, and one of them puts the unknown chunk ahead of the
    // format.
    for (auto c : {Case{1, 16, 1, false}, Case{2, 16, 1, true}, Case{1, 8, 1, false}, Case{1, 24, 1, false},
                   Case{2, 32, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bits, format " +
                     std::to_string(c.format));
        auto clip = AudioClip::Decode(SineWav(0.25f, 22050, c.channels, c.bits, c.format, c.extraChunk),
                                      "sounds/knock.wav");
        EXPECT_EQ(clip->name(), "knock");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
        // The quarter-period sample of a 440 Hz tone at half amplitude.
        const int quarter = 22050 / 440 / 4;
        // The integer divisions give 22050 / 440 = 50, then 50 / 4 = 12, so frame 12 is read, near
        // the top of the wave at about 0.499. Multiplying by the channel count lands on its first
        // channel. The tolerance covers 8-bit input, whose steps are about 0.008.
        EXPECT_NEAR(clip->pcm()[quarter * c.channels] / 32767.0,
                    0.5 * std::sin(2 * M_PI * 440 * quarter / 22050.0), 0.01);
    }
}

TEST(AudioClipTest, DecodesOggVorbis) {
    auto clip = AudioClip::Decode(FromHex(kToneOggHex), "sounds/tone.ogg");
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    // Vorbis is lossy, so single samples cannot be compared with the sine. The loudest sample is
    // measured instead, and anything from 0.35 to 0.65 of full scale passes for the half-amplitude
    // tone.
    int peak = 0;
    for (auto s : clip->pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.15);
}

TEST(AudioClipTest, BadFilesAreLoadErrorsNamingTheFile) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* fragment;
    };
    auto noData = SineWav(0.1f);
    // Without an extra chunk the data tag begins at byte 36, so the cut leaves a complete format
    // block. The RIFF size still states the full length, yet the error must be about the absent
    // data.
    noData.resize(36);  // header and format only
    auto badBits = SineWav(0.1f);
    // Offset 34 holds the low byte of the bits-per-sample field, and the high byte after it is
    // already 0, so the header now reads 12. This offset holds for files made without the extra
    // chunk.
    badBits[34] = 12;  // 12-bit samples
    // The last entry starts with the Ogg capture pattern and then breaks off, so it must fail as a
    // damaged Ogg stream and not as an unknown file type.
    std::vector<Case> cases = {
        {{'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
        {noData, "no data chunk"},
        {badBits, "unsupported sample format"},
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3}, "not a readable Ogg Vorbis stream"},
    };
    for (auto& c : cases) {
        try {
            AudioClip::Decode(c.bytes, "sounds/bad.wav");
            // Reached when Decode accepts the bytes. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "expected an error with " << c.fragment;
        } catch (const LoadError& e) {
            // The error must carry the name passed to Decode, since the bytes alone do not tell a
            // player or a log which file was bad.
            EXPECT_EQ(e.file(), "sounds/bad.wav");
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipTest, LoadsAsAnAssetAndAMissingFileIsALoadError) {
    // 0.5 s at 44100 Hz is 22050 frames but 44100 stereo samples, so a length worked out from
    // samples would come out as 1 s.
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
    // At 60 frames a second the 11th frame ends at 0.183 s and the 12th at 0.2 s, so the last pass
    // checks the source right at the end of the clip.
    while (Time::TimeSinceStart() - started < 0.19) {
        Frames(1);
        ASSERT_TRUE(s->isPlaying()) << "at " << Time::TimeSinceStart() - started << " s";
        // The position is in clip seconds and so runs 1.5 times as fast as the game: after 0.1 s
        // of play it is 0.15 s.
        EXPECT_NEAR(s->time(), (Time::TimeSinceStart() - started) * 1.5, 1e-3);
    }
    while (Time::TimeSinceStart() - started < 0.2 - 1e-6) Frames(1);
    // One more frame carries the clock clearly past the end, so rounding at exactly 0.2 s cannot
    // decide the result.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // A clip that runs out rewinds to the start, while the pitch set on the source stays for the
    // next play.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
}

TEST_F(AudioTest, GameTimeScaleStretchesPlayback) {
    auto* s = MakeSource(0.1f);
    s->Play();
    // Set after Play, so the new scale must reach a source already running. On real time the 0.1 s
    // clip would be over after 6 frames; at half speed it needs 12, between the two checks below.
    Time::SetTimeScale(0.5f);
    Frames(10);  // 0.083 s of game time
    EXPECT_TRUE(s->isPlaying());
    Frames(3);  // 0.108 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOnTopWithoutTouchingTheClip) {
    auto* s = MakeSource(1.0f);
    auto shortClip = Asset<AudioClip>(AudioClip::Decode(SineWav(0.05f), "sounds/blip.wav"));
    // Play is not called on the source, so isPlaying is true here because of the one-shot alone.
    // The position and the assigned clip belong to the main voice and must not move.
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
    // The position wraps at the clip length; without wrapping it would read 0.5 here.
    EXPECT_LT(s->time(), 0.1f);

    s->Pause();
    // Pausing makes isPlaying false but keeps the position, unlike a clip that runs out. Ten
    // frames pass to show that the game clock no longer moves it.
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
    // Play must work again after the object was switched off, and Stop takes effect at once, with
    // no frame in between.
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledFromATemplate) {
    const std::string clip = WriteTempBinary("sounds/bgm.wav", SineWav(0.2f));
    // The clip path is pasted into the JSON between two raw strings without escaping, so it must
    // not contain quotes or backslashes.
    auto t =
        Template::FromJson(nlohmann::json::parse(R"({"name": "Music", "components": [{"type": "AudioSource",
        "fields": {"clip": ")" + clip + R"(", "volume": 0.4, "pitch": 1.25, "loop": true, "spatialBlend": 1,
                   "rolloffMode": "Linear"}}]})"),
                           "test");
    auto* s = Instantiate(*t)->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // No Play call comes before this: instantiating the template enabled the source, and by then
    // its clip had to be filled in from the fields.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.25f);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    // At pitch 1.25 the 0.2 s clip lasts 0.16 s, so after a full second it can still be playing
    // only because `loop` was read from the template.
    Frames(60);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, HeadlessRunOpensNoDevice) {
    auto* audio = engine().AddModule<Audio>();
    auto* s = MakeSource(0.1f);
    s->Play();
    // Three frames are 0.05 s, half of the clip, so the source must still be playing on the game
    // clock with no device behind it.
    Frames(3);
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_TRUE(s->isPlaying());
}

// A window run: with OpenAL's null backend a device opens and the voices are mirrored; where no
// device opens at all the game carries on with the same state.
TEST(AudioDeviceTest, WindowRunPlaysOnTheDeviceOrSilentlyWithTheSameState) {
    // The last argument of 0 keeps a driver choice already in the environment. It has to be set
    // before the engine may open a device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Created before the engine so that a warning given while the audio module starts is also
    // caught.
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
    // Plays the same clip a second time as a one-shot, so the source has two voices at once, the
    // count expected below when a device is open.
    s->PlayOneShot(s->clip());
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(s->isPlaying());
    if (audio->deviceOpen()) {
        EXPECT_EQ(audio->mirroredVoices(), 2u);
    } else {
        EXPECT_TRUE(log.Contains("no sound device", Log::Level::Warning));
    }
    // With the frame above this makes 9 frames, or 0.15 s, past the end of the 0.1 s clip. Both
    // voices must then be gone, and the count is 0 with or without a device.
    for (int i = 0; i < 8; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->mirroredVoices(), 0u);
}
