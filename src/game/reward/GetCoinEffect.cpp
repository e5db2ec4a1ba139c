/*
 * Sends a payout's coins through a chain of timed moves. PlayEffect takes coins from the spawner
 * on the same object, and PlayAnimation starts each one's burst, whose end callback starts the
 * hold, whose end either finishes the coin or starts the flight to GatherTarget. A coin that
 * completes its chain raises arrivedCount and is deactivated.
 */
#include "game/reward/GetCoinEffect.h"

#include <cmath>

#include "framework/vibration/VornikVibration.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

PLATFORM_COMPONENT(GetCoinEffect)

namespace {
// A curve that is not set moves linearly.
const platform::AnimationCurve& CurveOr(const platform::AnimationCurve* curve) {
    // Static, so the returned reference outlives the call.
    static const platform::AnimationCurve linear;
    return curve ? *curve : linear;
}
}  // namespace

void GetCoinEffect::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("circleDistance", circleDistance);
    v("gatherToIcon", gatherToIcon);
    v("gatherPoint", gatherPoint);
    v("gatherCurve", gatherCurve);
}

void GetCoinEffect::OnCreate() {
    spawner_ = gameObject()->GetComponent<Vornik::Spawner>();
    UiParts::OnCreate();
}

// Stops at the first failed spawn, so fewer than `amount` coins may appear; zero or less spawns
// none.
void GetCoinEffect::PlayEffect(int amount) {
    if (!spawner_) return;
    for (int i = 0; i < amount; ++i) {
        platform::SceneObject* obj = spawner_->Spawn();
        if (!obj) return;
        obj->transform().SetLocalPosition(glm::vec3(0.0f));
        auto* coin = obj->GetComponent<Vornik::ImageParts>();
        if (!coin) {
            // An object without an image cannot be animated; it is switched off and never reaches
            // arrivedCount.
            obj->SetActive(false);
            continue;
        }
        PlayAnimation(coin, glm::vec3(0.0f));
    }
}

void GetCoinEffect::PlayAnimation(Vornik::ImageParts* target, const glm::vec3& start) {
    glm::vec2 from(start.x, start.y);
    glm::vec2 pos = from + RandomInUnitDisc() * circleDistance;
    target->ChangeScale(glm::vec3(1.0f));
    target->Activate();
    std::uniform_real_distribution<float> holdTime(kMinHold, kMaxHold);
    float hold = holdTime(random);
    // Choice and goal are fixed at launch: changing gatherToIcon or moving the gather point does
    // not redirect coins already under way.
    bool gather = gatherToIcon;
    glm::vec2 goal = gather ? GatherTarget() : glm::vec2(0.0f);
    // The callbacks run later, when the coin or this effect may be gone, so they hold Refs and
    // test them instead of using raw pointers.
    platform::Ref<Vornik::ImageParts> coin(target);
    platform::Ref<GetCoinEffect> self(this);
    const platform::AnimationCurve* burst = target->movementCurve.get();
    target->MovePositionOnAnchor(from);
    target->MovePosition(CurveOr(burst), pos, kBurstDuration, [coin, self, pos, hold, gather, goal] {
        if (!coin) return;
        // A move from pos to pos goes nowhere; it serves as the timer of the hold.
        coin->MovePosition(pos, pos, hold, [coin, self, gather, goal] {
            if (!coin) return;
            if (!gather) {
                if (self) ++self->arrivedCount;
                coin->Deactivate();
                return;
            }
            const platform::AnimationCurve* curve = self ? self->gatherCurve.get() : nullptr;
            // The goal is a world position, unlike the anchored positions of the burst, hence the
            // different move call.
            coin->MoveWorldPosition(CurveOr(curve), goal, kGatherDuration, [coin, self] {
                if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->LightVibrate();
                if (auto* sound = ThisSoundManager::Get()) sound->PlaySE(AudioClipType::Coin, kCoinVolume);
                if (self) ++self->arrivedCount;
                if (coin) coin->Deactivate();
            });
        });
    });
}

// Without a gather point, a 1000 by 2000 screen gives (900, 1840).
glm::vec2 GetCoinEffect::GatherTarget() const {
    if (gatherPoint) {
        glm::vec3 p = gatherPoint->MyWorldPos();
        return {p.x, p.y};
    }
    // The overlay canvas lies on the screen, so screen pixels are its world units.
    glm::vec2 screen = platform::ui::Canvas::screenSize();
    return {screen.x * kCounterX, screen.y * kCounterY};
}

glm::vec2 GetCoinEffect::RandomInUnitDisc() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float angle = unit(random) * 6.2831853f;
    // The square root spreads coins evenly over the area; a plain draw would crowd them at the
    // centre. A draw of 0.25 gives radius 0.5, or 125 units at a circleDistance of 250.
    float radius = std::sqrt(unit(random));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}
