/*
 * Plays the particle system on its own object and can call back when it has died out. The system
 * is looked up once in OnCreate, and without one the calls to it are skipped. Play with a callback
 * starts a per-frame watcher kept in lateCor; PutAndPlay uses it to deactivate the object it took
 * from the putter.
 */
#include "framework/placement/BaseEffect.h"

#include "framework/placement/ObjectPutter.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Vornik {

PLATFORM_COMPONENT(BaseEffect)

void BaseEffect::OnCreate() {
    effect = gameObject()->GetComponent<platform::ParticleSystem>();
}

platform::ParticleSystem* BaseEffect::MyEffect() const {
    return static_cast<platform::ParticleSystem*>(effect.get());
}

void BaseEffect::Init() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1.0f));
}

void BaseEffect::Play() {
    ++playCount;
    if (auto* ps = MyEffect()) ps->Play();
}

void BaseEffect::Play(std::function<void()> onFinish) {
    Play();
    // A restart drops the earlier watcher, so a callback still waiting there is never run.
    StopRoutine(lateCor);
    lateCor = StartRoutine(WatchFinish(std::move(onFinish)));
}

void BaseEffect::Play(std::function<void()> onFinish, const glm::vec3& pos) {
    transform().SetPosition(pos);
    Play(std::move(onFinish));
}

platform::Routine BaseEffect::WatchFinish(std::function<void()> onFinish) {
    // The first check waits a frame, giving the started system time to count as alive; with no
    // particle system the callback simply follows that wait.
    co_await platform::NextFrame();
    while (IsPlaying()) co_await platform::NextFrame();
    if (onFinish) onFinish();
}

bool BaseEffect::IsPlaying() const {
    if (auto* ps = MyEffect()) return ps->IsAlive();
    return false;
}

void BaseEffect::Stop() {
    if (auto* ps = MyEffect()) ps->Stop();
}

void BaseEffect::Emit(int count) {
    if (auto* ps = MyEffect()) ps->Emit(count);
}

void BaseEffect::PlayEffect(const glm::vec3& pos, int count) {
    transform().SetPosition(pos);
    // A count of 0 means a full Play, which also raises playCount; Emit leaves it unchanged.
    if (count != 0)
        Emit(count);
    else
        Play();
}

void BaseEffect::UpdateColor(const glm::vec4& color) {
    if (auto* ps = MyEffect()) ps->startColor = color;
}

bool BaseEffect::PutAndPlay(ObjectType type, const glm::vec3& pos) {
    auto* putter = ObjectPutter::Instance();
    platform::SceneObject* obj = putter ? putter->PutObject(SpawnerTypeOf(type), type, false) : nullptr;
    auto* effect = obj ? obj->GetComponent<BaseEffect>() : nullptr;
    if (!effect) return false;
    // The callback runs frames later, when the object may be gone, so it holds a reference it can
    // test.
    platform::Ref<platform::SceneObject> handle(obj);
    effect->Play(
        [handle] {
            if (handle) handle->SetActive(false);
        },
        pos);
    return true;
}

}  // namespace Vornik
