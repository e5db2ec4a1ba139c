/*
 * Computes playback from the clock without producing sound. A track stores a position and the time
 * at which it held; PositionOf derives the present position from these and the pitch. There is one
 * main track, valid only while hasMain_ is set, and a list of one-shots. Changes to pitch or pause
 * must go through Reanchor first, and ActiveVoices reports what is audible now.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Time.h"

namespace platform {

PLATFORM_COMPONENT(AudioSource)

namespace {
// Ids start at 1 and are shared by all sources, so one id never names two voices.
std::uint64_t NextVoiceId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
double Now() {
    return Time::TimeSinceStart();
}
}  // namespace

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip_);
    v("volume", volume);
    v("pitch", pitch_);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
    v("spatialBlend", spatialBlend);
    v("dopplerLevel", dopplerLevel);
    v("spread", spread);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloffMode", rolloffMode);
    if (v.loading()) pitch_ = std::clamp(pitch_, 0.0f, 3.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
    // Setting the same clip leaves it playing. Another clip ends the main track without starting
    // the new one, and one-shots go on.
    if (clip.get() == clip_.get()) return;
    hasMain_ = false;
    clip_ = std::move(clip);
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 3.0f);
    if (pitch == pitch_) return;
    // Fixes the progress made at the old pitch: 2 s at pitch 1 and then 1 s at pitch 2 gives 4 s.
    // Without it, all 3 s would count double and give 6.
    Reanchor();
    pitch_ = pitch;
}

AudioSource::Track AudioSource::Start(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Track t;
    t.id = NextVoiceId();
    t.clip = std::move(clip);
    t.volumeScale = volumeScale;
    t.anchorTime = Now();
    t.anchorPosition = 0;
    return t;
}

void AudioSource::Play() {
    if (!clip_) {
        hasMain_ = false;
        return;
    }
    // A restart takes a new id, so it counts as a new voice, beginning at 0.
    main_ = Start(clip_.shared(), 1.0f);
    hasMain_ = true;
}

void AudioSource::Stop() {
    hasMain_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    Reanchor();
    if (hasMain_) main_.paused = true;
    for (auto& t : oneShots_) t.paused = true;
}

void AudioSource::UnPause() {
    // While paused this keeps the position and moves only the anchor time to now, so the time
    // spent paused is not counted.
    Reanchor();
    if (hasMain_) main_.paused = false;
    for (auto& t : oneShots_) t.paused = false;
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    Prune();
    oneShots_.push_back(Start(clip.shared(), std::max(0.0f, volumeScale)));
}

double AudioSource::PositionOf(const Track& t) const {
    if (t.paused) return t.anchorPosition;
    return t.anchorPosition + (Now() - t.anchorTime) * pitch_;
}

bool AudioSource::Loops(const Track& t) const {
    // Tells the main track by its address, so callers must pass main_ itself and not a copy.
    return &t == &main_ ? loop : false;
}

bool AudioSource::Playing(const Track& t) const {
    if (!t.clip || t.paused) return false;
    return Loops(t) ? t.clip->length() > 0 : PositionOf(t) < t.clip->length();
}

void AudioSource::Reanchor() {
    const double now = Now();
    auto anchor = [&](Track& t) {
        // The position comes first, because PositionOf still needs the old anchor time.
        t.anchorPosition = PositionOf(t);
        t.anchorTime = now;
    };
    if (hasMain_) anchor(main_);
    for (auto& t : oneShots_) anchor(t);
}

void AudioSource::Prune() {
    // Playing is false for paused tracks too, so they are excluded here to survive until UnPause.
    std::erase_if(oneShots_, [&](const Track& t) { return !t.paused && !Playing(t); });
}

bool AudioSource::isPlaying() const {
    if (hasMain_ && Playing(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Track& t) { return Playing(t); });
}

float AudioSource::time() const {
    if (!hasMain_ || !main_.clip) return 0.0f;
    double pos = PositionOf(main_);
    const double len = main_.clip->length();
    // A looping position grows without limit and is folded back: 7.5 s into a 3 s clip reads 1.5.
    if (loop && len > 0) return static_cast<float>(std::fmod(pos, len));
    if (pos >= len) return 0.0f;  // finished
    return static_cast<float>(pos);
}

void AudioSource::SetTime(float seconds) {
    if (!hasMain_) return;
    main_.anchorPosition = std::max(0.0f, seconds);
    main_.anchorTime = Now();
}

std::vector<AudioSource::Voice> AudioSource::ActiveVoices() const {
    std::vector<Voice> out;
    auto add = [&](const Track& t) {
        if (!Playing(t)) return;
        double pos = PositionOf(t);
        if (Loops(t) && t.clip->length() > 0) pos = std::fmod(pos, t.clip->length());
        out.push_back({t.id, t.clip, t.volumeScale, Loops(t), static_cast<float>(pos)});
    };
    if (hasMain_) add(main_);
    for (auto& t : oneShots_) add(t);
    return out;
}

}  // namespace platform
