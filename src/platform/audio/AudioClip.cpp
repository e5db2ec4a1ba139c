/*
 * Turns the bytes of a sound file into interleaved 16-bit samples. LoadAsset reads the file,
 * Decode picks the decoder from the leading bytes, and both decoders end in FromSamples, which
 * fixes the clip's invariants: at least one channel, a rate of at least 1 and a whole number of
 * frames. Input that cannot be decoded raises LoadError with the label given to Decode.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    // Little-endian: 44 AC 00 00 in hex gives 44100. The top byte is widened to unsigned first, as
    // shifting a promoted int by 24 could reach its sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// RIFF/WAVE with a "fmt " chunk and a "data" chunk; other chunks are skipped.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<std::uint8_t>& b, const std::string& label) {
    constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    // Skips "RIFF", the file size and "WAVE"; Decode has already checked that these 12 bytes
    // exist.
    size_t pos = 12;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + pos;
        std::uint32_t size = U32(chunk + 4);
        size_t body = pos + 8;
        // Cannot wrap below zero, since the loop condition guarantees the 8 header bytes.
        size_t available = b.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) throw LoadError(label, "fmt", "format chunk is too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk body, so 26 bytes must be present.
            if (format == kExtensible && size >= 26 && available >= 26) format = U16(chunk + 8 + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = std::min<size_t>(size, available);  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte,
        // so the next header starts 6 bytes on.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) throw LoadError(label, "fmt", "no format chunk");
    if (!data) throw LoadError(label, "data", "no data chunk");
    if (channels < 1 || channels > 8)
        throw LoadError(label, "fmt", "unsupported channel count " + std::to_string(channels));
    if (rate < 1000 || rate > 384000)
        throw LoadError(label, "fmt", "unsupported sample rate " + std::to_string(rate));
    const bool isFloat = format == kFloat && bits == 32;
    // Only these sizes pass, so bytesPerSample below is 1 to 4 and never a zero divisor.
    if (!(format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        throw LoadError(label, "fmt",
                        "unsupported sample format " + std::to_string(format) + " with " +
                            std::to_string(bits) + " bits (PCM 8/16/24/32-bit or 32-bit float expected)");
    const size_t bytesPerSample = bits / 8;
    // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, or 2 full frames, so
    // 4 samples are kept.
    const size_t count = dataSize / bytesPerSample / channels * channels;
    std::vector<std::int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = data + i * bytesPerSample;
        int v = 0;
        if (isFloat) {
            // Copied by memcpy because the data may not be aligned for a float. NaN and infinities
            // become silence, and 0.5 becomes 16384.
            float f;
            std::memcpy(&f, s, 4);
            v = static_cast<int>(
                std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            v = (static_cast<int>(s[0]) - 128) << 8;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(U16(s));
        } else if (bits == 24) {
            // Keeps the upper two bytes and drops the lowest without rounding: 56 34 12 in hex
            // becomes 0x1234. The 32-bit case drops two.
            v = static_cast<std::int16_t>(U16(s + 1));
        } else {
            v = static_cast<std::int16_t>(U16(s + 2));
        }
        pcm[i] = static_cast<std::int16_t>(v);
    }
    return AudioClip::FromSamples(StemOf(label), std::move(pcm), channels, static_cast<int>(rate));
}

std::shared_ptr<AudioClip> DecodeVorbis(const std::vector<std::uint8_t>& b, const std::string& label) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &out);
    if (frames < 0 || !out) throw LoadError(label, "", "not a readable Ogg Vorbis stream");
    // The decoder counts frames, so the sample total is frames times channels. Its buffer comes
    // from malloc and is freed before the next check can throw.
    std::vector<std::int16_t> pcm(out, out + static_cast<size_t>(frames) * channels);
    std::free(out);
    if (channels < 1 || rate < 1) throw LoadError(label, "", "Ogg Vorbis stream without channels or rate");
    return AudioClip::FromSamples(StemOf(label), std::move(pcm), channels, rate);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = std::max(1, channels);
    clip->sampleRate_ = std::max(1, sampleRate);
    clip->pcm_ = std::move(interleaved);
    // Drops an incomplete last frame: 7 samples in 2 channels become 6.
    clip->pcm_.resize(clip->pcm_.size() / clip->channels_ * clip->channels_);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<std::uint8_t>& bytes,
                                             const std::string& label) {
    // The length is tested before the comparison, so short input falls through to the error below.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, label);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeVorbis(bytes, label);
    throw LoadError(label, "", "not a WAV or Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    const std::string text = Resources::ReadText(path);  // throws LoadError naming the file
    return Decode(std::vector<std::uint8_t>(text.begin(), text.end()), path);
}

}  // namespace platform
