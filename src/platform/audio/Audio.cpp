/*
 * Mirrors the voices that AudioSource computes on the game clock to OpenAL sources. The first
 * OnFrameBegin tries to open the device; after that each OnFrameEnd runs Sync, which creates,
 * updates and removes sources until they match the voices reported. Voices are matched by id and
 * clip data is uploaded once through BufferFor. A non-null context_ means that device and context
 * are both ready, and the OpenAL work depends on it.
 */
#include "platform/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
// The game's axes have z pointing into the screen; OpenAL's point out of it.
glm::vec3 ToAl(const glm::vec3& v) {
    // Serves positions and directions alike: forward (0, 0, 1) becomes (0, 0, -1), the way
    // OpenAL's listener faces by default.
    return {v.x, v.y, -v.z};
}
}  // namespace

Audio::Audio() = default;

Audio::~Audio() {
    CloseDevice();
}

Audio* Audio::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<Audio>() : nullptr;
}

void Audio::SetMasterVolume(float v) {
    masterVolume_ = std::clamp(v, 0.0f, 1.0f);
}

bool Audio::OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("audio: no sound device could be opened; the game plays silently");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context may be missing or may exist and refuse to become current, hence the null check
    // before destroying it. The members are set only after both steps succeed.
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("audio: the sound device gave no context; the game plays silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Infof("audio: playing on '{}'", name ? name : "default device");
    return true;
}

void Audio::CloseDevice() {
    if (!context_) return;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context is then released before it is destroyed, and the device closes
    // last.
    for (auto& [id, source] : voices_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    voices_.clear();
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

void Audio::OnFrameBegin() {
    if (triedOpen_) return;
    // Set before the attempt, so a failed or headless start is not retried every frame.
    triedOpen_ = true;
    Engine* e = Engine::TryCurrent();
    if (e && !e->headless()) OpenDevice();
}

void Audio::OnFrameEnd() {
    if (context_) Sync();
}

unsigned Audio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip can reuse once the old one is freed. The expired
    // weak pointer reveals that case, and the old buffer is replaced instead of playing the wrong
    // sound.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    // OpenAL takes mono or stereo; more channels are mixed down to mono.
    std::vector<std::int16_t> mixed;
    const std::vector<std::int16_t>* pcm = &clip->pcm();
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (clip->channels() > 2) {
        mixed.resize(clip->samples());
        for (long i = 0; i < clip->samples(); ++i) {
            // The int holds sums beyond 16 bits, and the mean fits again: a four-channel frame of
            // 100, 200, 300 and 400 becomes 250.
            int sum = 0;
            for (int c = 0; c < clip->channels(); ++c) sum += clip->pcm()[i * clip->channels() + c];
            mixed[i] = static_cast<std::int16_t>(sum / clip->channels());
        }
        pcm = &mixed;
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, format, pcm->data(), static_cast<ALsizei>(pcm->size() * sizeof(std::int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) Log::Warningf("audio: clip '{}' could not be uploaded", clip->name());
    buffers_[clip.get()] = {clip, id};
    return id;
}

void Audio::Sync() {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    std::unordered_set<std::uint64_t> seen;
    for (AudioSource* s : e->scene().FindObjectsOfType<AudioSource>()) {
        if (!s->isActiveAndEnabled()) continue;
        const glm::vec3 position = ToAl(s->transform().position());
        for (const auto& voice : s->ActiveVoices()) {
            seen.insert(voice.id);
            ALuint source = 0;
            auto it = voices_.find(voice.id);
            const bool fresh = it == voices_.end();
            if (fresh) {
                alGenSources(1, &source);
                if (alGetError() != AL_NO_ERROR) continue;  // out of hardware voices: this one stays silent
                alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(voice.clip)));
                voices_[voice.id] = source;
            } else {
                source = it->second;
            }
            // Volume 0.8, scale 0.5 and master 0.5 give 0.2. Muting only zeroes the gain, so the
            // source runs on and is in step when unmuted.
            const float gain =
                s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * voice.volumeScale * masterVolume_;
            alSourcef(source, AL_GAIN, gain);
            alSourcef(source, AL_PITCH, std::max(s->pitch(), 0.01f));
            alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
            // The blend is a switch at 0.5, not a mix. Below it the source sits on the listener,
            // so distance has no effect; above it OpenAL places mono buffers only and plays stereo
            // ones unplaced.
            if (s->spatialBlend < 0.5f) {
                alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(source, AL_POSITION, 0, 0, 0);
            } else {
                alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
                alSource3f(source, AL_POSITION, position.x, position.y, position.z);
                alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s->minDistance, 0.01f));
                alSourcef(source, AL_MAX_DISTANCE, std::max(s->maxDistance, s->minDistance));
                // At reference distance 1 and distance 4, factor 1.0 gives a gain of 1/4 and
                // factor 0.5 gives 1 / (1 + 0.5 * 3) = 0.4.
                alSourcef(source, AL_ROLLOFF_FACTOR,
                          s->rolloffMode == AudioRolloffMode::Logarithmic ? 1.0f : 0.5f);
            }
            if (fresh) {
                // A new source may belong to a voice already under way, after a pause or when no
                // source was free earlier, so it joins at the voice's current position.
                alSourcef(source, AL_SEC_OFFSET, voice.position);
                alSourcePlay(source);
            }
        }
    }
    // Whatever was not reported this frame has finished, stopped, paused or lost its enabled
    // AudioSource. A paused voice keeps its id and gets a new source when it resumes.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        it = voices_.erase(it);
    }
    // With no enabled listener found, OpenAL keeps the last placement it was given.
    if (auto* listener = e->scene().FindObjectOfType<AudioListener>();
        listener && listener->isActiveAndEnabled()) {
        const Transform& t = listener->transform();
        const glm::vec3 p = ToAl(t.position()), at = ToAl(t.forward()), up = ToAl(t.up());
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

}  // namespace platform
