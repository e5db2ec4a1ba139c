#include "framework/manager/PlayingResultText.h"

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(PlayingResultText)

void PlayingResultText::Fields(platform::FieldVisitor& v) {
    v("player", player);
    v("colorCurve", colorCurve);
    v("moveCurve", moveCurve);
    v("initialColor", initialColor);
    text.Fields("text", v);
}

void PlayingResultText::OnEnable() {
    isActive = true;
    transform().SetLocalScale(glm::vec3(1.0f));
    if (!player) player = platform::ActiveScene().FindWithTag("Player");
}

glm::vec3 PlayingResultText::ScreenPoint(const glm::vec3& world) {
    if (platform::Camera* camera = platform::Camera::main()) return camera->WorldToScreenPoint(world);
    return world;
}

void PlayingResultText::Display(int value) {
    if (player)
        transform().SetPosition(
            ScreenPoint(player->transform().position() + glm::vec3(0, HeightAbovePlayer, 0)));
    gameObject()->SetActive(true);
    text.SetText("+" + std::to_string(value));
    StopRoutine(cor);
    eColor = glm::vec4(glm::vec3(initialColor), 0.0f);
    currentColor = initialColor;
    sPos = transform().localPosition();
    ePos = sPos + glm::vec3(0.0f, Rise, 0.0f);
    cor = StartRoutine(Animate());
}

platform::Routine PlayingResultText::Animate() {
    float timer = 0.0f;
    while (true) {
        co_await platform::NextFrame();
        timer += platform::Time::DeltaTime();
        float rate = std::clamp(timer / Duration, 0.0f, 1.0f);
        currentColor = initialColor + (eColor - initialColor) * colorCurve.Evaluate(rate);
        transform().SetLocalPosition(sPos + (ePos - sPos) * moveCurve.Evaluate(rate));
        if (rate >= 1.0f) break;
    }
    isActive = false;
    gameObject()->SetActive(false);
}

}  // namespace Vornik
