#include "framework/placement/BaseEffect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#if __has_include("platform/render/ParticleSystem.h")
#include "platform/render/ParticleSystem.h"
#define PINCUT_HAS_PARTICLES 1
#endif

namespace Vornik {

PLATFORM_COMPONENT(BaseEffect)

void BaseEffect::OnCreate() {
#ifdef PINCUT_HAS_PARTICLES
    effect = gameObject()->GetComponent<platform::ParticleSystem>();
#endif
}

platform::ParticleSystem* BaseEffect::MyEffect() const {
#ifdef PINCUT_HAS_PARTICLES
    return static_cast<platform::ParticleSystem*>(effect.get());
#else
    return nullptr;
#endif
}

void BaseEffect::Init() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1.0f));
}

void BaseEffect::Play() {
    ++playCount;
#ifdef PINCUT_HAS_PARTICLES
    if (auto* ps = MyEffect()) ps->Play();
#endif
}

void BaseEffect::Play(std::function<void()> onFinish) {
    Play();
    StopRoutine(lateCor);
    lateCor = StartRoutine(WatchFinish(std::move(onFinish)));
}

void BaseEffect::Play(std::function<void()> onFinish, const glm::vec3& pos) {
    transform().SetPosition(pos);
    Play(std::move(onFinish));
}

platform::Routine BaseEffect::WatchFinish(std::function<void()> onFinish) {
    co_await platform::NextFrame();
    while (IsPlaying()) co_await platform::NextFrame();
    if (onFinish) onFinish();
}

bool BaseEffect::IsPlaying() const {
#ifdef PINCUT_HAS_PARTICLES
    if (auto* ps = MyEffect()) return ps->IsAlive();
#endif
    return false;
}

void BaseEffect::Stop() {
#ifdef PINCUT_HAS_PARTICLES
    if (auto* ps = MyEffect()) ps->Stop();
#endif
}

void BaseEffect::Emit(int count) {
#ifdef PINCUT_HAS_PARTICLES
    if (auto* ps = MyEffect()) ps->Emit(count);
#else
    (void)count;
#endif
}

void BaseEffect::PlayEffect(const glm::vec3& pos, int count) {
    transform().SetPosition(pos);
    if (count != 0)
        Emit(count);
    else
        Play();
}

void BaseEffect::UpdateColor(const glm::vec4& color) {
#ifdef PINCUT_HAS_PARTICLES
    if (auto* ps = MyEffect()) ps->startColor = color;
#else
    (void)color;
#endif
}

}  // namespace Vornik
