/*
 * Plays a chime and floats a word of praise near a world position. Praise updates the streak,
 * takes a text object from the spawner, undoes what its last use left behind and puts it at its
 * start point; the Float routine then animates it and deactivates it for reuse. The chime comes
 * before the spawner is needed, so it plays even when no word can be shown.
 */
#include "game/stage/PraiseManager.h"

#include <cmath>

#include "framework/placement/Spawner.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "ui/parts/TextParts.h"

PLATFORM_COMPONENT(PraiseManager)

namespace {

constexpr glm::vec4 kWhite(1.0f);
constexpr glm::vec4 kClear(1.0f, 1.0f, 1.0f, 0.0f);

// Rises and grows, squashes once on arrival, holds, fades, and goes back to the spawner's pool.
platform::Routine Float(platform::Ref<Vornik::TextParts> text, glm::vec2 drift) {
    // The rise is relative to the current anchored position, so Praise has to place the word
    // before this runs.
    text->MovePosition(text->MyAnchoredPos() + drift * PraiseManager::kRise, PraiseManager::kRiseSeconds);
    text->ChangeScale(glm::vec3(0.0f), glm::vec3(1.0f), PraiseManager::kGrowSeconds);
    co_await platform::Wait(PraiseManager::kRiseSeconds);
    // The text may be destroyed during any wait, hence a test after each one.
    if (!text) co_return;
    text->ChangeScale(glm::vec3(1.0f), glm::vec3(0.6f, 1.8f, 1.0f), PraiseManager::kSquashSeconds);
    co_await platform::Wait(PraiseManager::kSquashSeconds);
    if (!text) co_return;
    text->ChangeScale(glm::vec3(0.6f, 1.8f, 1.0f), glm::vec3(1.0f), PraiseManager::kSquashSeconds);
    co_await platform::Wait(PraiseManager::kSquashSeconds + PraiseManager::kHoldSeconds);
    if (!text) co_return;
    text->ChangeTextColor(kWhite, kClear, PraiseManager::kFadeSeconds);
    co_await platform::Wait(PraiseManager::kFadeSeconds);
    if (text) text->gameObject()->SetActive(false);
}

}  // namespace

void PraiseManager::Fields(platform::FieldVisitor& v) {
    v("textSpawner", textSpawner);
}

void PraiseManager::Praise(const glm::vec3& worldPos, const std::string& text) {
    platform::Trace::Write("praise", {{"word", text}});
    // A chime under every word; words that follow while the last one still floats climb the scale.
    float now = static_cast<float>(platform::Time::TimeSinceStart());
    // Praises at 0, 1 and 2 s give streaks 0, 1 and 2; the next at 3.5 s comes after the 1.4 s
    // window and starts at 0 again.
    streak_ = (streak_ >= 0 && now - lastPraiseTime_ < kEffectSeconds) ? streak_ + 1 : 0;
    lastPraiseTime_ = now;
    if (auto* sound = ThisSoundManager::Get()) sound->PlayPraise(streak_);
    if (!textSpawner) return;
    platform::SceneObject* obj = textSpawner->Pop();
    auto* parts = obj ? obj->GetComponent<Vornik::TextParts>() : nullptr;
    if (!parts) return;
    platform::Camera* camera = platform::Camera::main();
    glm::vec3 screen = camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
    float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
    // r = 0 gives 70 degrees, up and to the right; r = 1 gives 110, up and to the left. The same r
    // sets the tilt below, so lean and drift agree.
    float angle = glm::radians(glm::mix(-20.0f, 20.0f, r) + 90.0f);
    glm::vec2 drift(std::cos(angle), std::sin(angle));
    // A word drifting to the left leans to the left.
    parts->Rotate(glm::vec3(0.0f, 0.0f, glm::mix(-10.0f, 10.0f, r)));
    // A reused word was faded to clear by its last Float and would stay invisible without this.
    parts->ChangeTextColor(kWhite);
    parts->MovePosition(glm::vec2(screen.x, screen.y) + drift * kStartOffset);
    parts->UpdateText(text);
    StartRoutine(Float(platform::Ref<Vornik::TextParts>(parts), drift));
}
