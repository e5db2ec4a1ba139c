/*
 * Fades a full-screen image by animating only its alpha. FadeIn and FadeOut each show the image,
 * stop the running fade and start the Animate routine, which paints a colour per frame and finally
 * calls the action. The flags and the current colour are kept even when there is no image, so a
 * fade still runs its course and calls back.
 */
#include "framework/core/FadeManager.h"

#include <algorithm>

#include "framework/core/GameStructure.h"
#include "platform/core/Fields.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/VornikCanvas.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

PLATFORM_COMPONENT(FadeManager)

void FadeManager::Fields(platform::FieldVisitor& v) {
    v("background", background);
}

void FadeManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    if (!background) BuildFadeImage();
}

void FadeManager::BuildFadeImage() {
    auto* canvas = platform::ActiveScene().FindObjectOfType<VornikCanvas>();
    if (!canvas) return;  // a scene without UI fades without an image
    auto fadeTemplate = platform::Resources::TryLoad<platform::Template>(kFadeImageTemplate);
    if (!fadeTemplate) return;
    platform::SceneObject* obj = platform::Instantiate(fadeTemplate, &canvas->transform());
    if (!obj) return;
    obj->transform().SetAsLastSibling();  // drawn over everything else on the canvas
    if (auto* rect = obj->GetComponent<platform::ui::RectTransform>()) {
        rect->SetOffsetMin(glm::vec2(0.0f));
        rect->SetOffsetMax(glm::vec2(0.0f));
    }
    obj->transform().SetLocalScale(glm::vec3(1.0f));
    background = obj->GetComponent<ImageParts>();
}

void FadeManager::ShowImage(bool show) {
    if (!background) return;
    if (show)
        background->Show();
    else
        background->Hide();
    // After FadeOut the flag stays set, so a following FadeIn keeps blocking touches until it
    // ends; a FadeIn on its own lets them through.
    background->UpdateRaycastTarget(show && catchesTouches);
}

void FadeManager::FadeIn(const glm::vec4& color, float duration, std::function<void()> action) {
    shown = true;
    ShowImage(true);
    // One fade at a time: two routines would paint over each other. The stopped fade's action is
    // dropped with it.
    StopRoutine(fadeCor);
    fadeCor =
        StartRoutine(Animate(color, glm::vec4(glm::vec3(color), 0.0f), duration, true, std::move(action)));
}

void FadeManager::FadeOut(const glm::vec4& color, float duration, std::function<void()> action) {
    shown = true;
    catchesTouches = true;  // nothing under the closing fade can be touched
    ShowImage(true);
    StopRoutine(fadeCor);
    fadeCor =
        StartRoutine(Animate(glm::vec4(glm::vec3(color), 0.0f), color, duration, false, std::move(action)));
}

platform::Routine FadeManager::Animate(glm::vec4 from, glm::vec4 to, float duration, bool hideAtEnd,
                                       std::function<void()> action) {
    float timer = 0.0f;
    Paint(from);
    while (true) {
        // Waiting first means even a zero duration takes a frame before the action runs.
        co_await platform::NextFrame();
        timer += platform::Time::DeltaTime();
        // With 0.1 s of a 0.5 s fade gone the rate is 0.2; without a positive duration it is 1 at
        // once.
        float rate = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        Paint(from + (to - from) * rate);
        if (rate >= 1.0f) break;
    }
    if (hideAtEnd) {
        shown = false;
        catchesTouches = false;
        ShowImage(false);
    }
    // Comes last, so the action sees the finished flags and colour.
    if (action) action();
}

void FadeManager::Paint(const glm::vec4& color) {
    currentColor = color;
    if (background) background->ChangeColor(color);
}

}  // namespace Vornik
