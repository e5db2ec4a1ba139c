/*
 * Shows a gained value above the player, then moves and recolours it until it hides itself.
 * Display sets the text, colours and end points and starts Animate, which advances once a frame. A
 * new Display replaces a running animation.
 */
#include "framework/manager/PlayingResultText.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace Vornik {

PLATFORM_COMPONENT(PlayingResultText)

void PlayingResultText::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("player", player);
    v("colorCurve", colorCurve);
}

void PlayingResultText::OnEnable() {
    isActive = true;
    transform().SetLocalScale(glm::vec3(1.0f));
    if (!player) player = platform::ActiveScene().FindWithTag("Player");
}

glm::vec3 PlayingResultText::ScreenPoint(const glm::vec3& world) {
    if (platform::Camera* camera = platform::Camera::main()) return camera->WorldToScreenPoint(world);
    // Without a main camera the world position is used unchanged.
    return world;
}

void PlayingResultText::Display(int value) {
    if (player)
        transform().SetPosition(
            ScreenPoint(player->transform().position() + glm::vec3(0, HeightAbovePlayer, 0)));
    // Animate leaves the object inactive, so it is switched on again before the next run.
    gameObject()->SetActive(true);
    Show("+" + std::to_string(value));
    StopRoutine(cor);
    // The same colour with alpha 0, so a curve rising from 0 to 1 fades the text out.
    eColor = glm::vec4(glm::vec3(initColor), 0.0f);
    ChangeTextColor(initColor);
    // Read after the new position is set, and in local space because Animate moves the local
    // position.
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
        // Without a movement curve the rise is linear: halfway through Duration the text has
        // covered half of Rise.
        float moved = movementCurve ? movementCurve->Evaluate(rate) : rate;
        ChangeTextColor(initColor + (eColor - initColor) * colorCurve.Evaluate(rate));
        transform().SetLocalPosition(sPos + (ePos - sPos) * moved);
        // Tested after the update, so the last step is drawn at exactly 1 even when a long frame
        // overshoots Duration.
        if (rate >= 1.0f) break;
    }
    isActive = false;
    gameObject()->SetActive(false);
}

}  // namespace Vornik
