#include "framework/core/FadeManager.h"

#include <algorithm>

#include "framework/core/GameStructure.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(FadeManager)

void FadeManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
}

void FadeManager::FadeIn(const glm::vec4& color, float duration, std::function<void()> action) {
    shown = true;
    StopRoutine(fadeCor);
    fadeCor =
        StartRoutine(Animate(color, glm::vec4(glm::vec3(color), 0.0f), duration, true, std::move(action)));
}

void FadeManager::FadeOut(const glm::vec4& color, float duration, std::function<void()> action) {
    shown = true;
    catchesTouches = true;  // nothing under the closing fade can be touched
    StopRoutine(fadeCor);
    fadeCor =
        StartRoutine(Animate(glm::vec4(glm::vec3(color), 0.0f), color, duration, false, std::move(action)));
}

platform::Routine FadeManager::Animate(glm::vec4 from, glm::vec4 to, float duration, bool hideAtEnd,
                                       std::function<void()> action) {
    float timer = 0.0f;
    Paint(from);
    while (true) {
        co_await platform::NextFrame();
        timer += platform::Time::DeltaTime();
        float rate = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        Paint(from + (to - from) * rate);
        if (rate >= 1.0f) break;
    }
    if (hideAtEnd) {
        shown = false;
        catchesTouches = false;
    }
    if (action) action();
}

void FadeManager::Paint(const glm::vec4& color) {
    currentColor = color;
}

}  // namespace Vornik
