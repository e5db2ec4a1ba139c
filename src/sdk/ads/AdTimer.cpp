/*
 * Runs callbacks once after a delay, counted down by the frame updates of a component that
 * outlives scene loads.
 */
#include "sdk/ads/AdTimer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace Mabble {

PLATFORM_COMPONENT(AdTimer)

void AdTimer::After(float seconds, bool realtime, std::function<void()> step) {
    if (!step) return;
    // Zero or negative delays run the step before After returns, not on the next update.
    if (seconds <= 0.0f) {
        step();
        return;
    }
    steps.push_back({seconds, realtime, std::move(step)});
}

void AdTimer::OnUpdate() {
    if (steps.empty()) return;
    std::vector<std::function<void()>> due;
    for (auto it = steps.begin(); it != steps.end();) {
        // Realtime steps ignore time scaling. A 0.1 second step at 0.04 per frame runs on the
        // third update.
        it->left -= it->realtime ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
        if (it->left <= 0.0f) {
            due.push_back(std::move(it->run));
            it = steps.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the list is settled: a step may add the next one.
    for (auto& run : due) run();
}

AdTimer* AdTimer::CreatePersistent(const char* name) {
    platform::SceneObject* obj = platform::CreateObject(name);
    if (!obj) return nullptr;
    obj->SetDontDestroyOnLoad(true);
    return obj->AddComponent<AdTimer>();
}

}  // namespace Mabble
