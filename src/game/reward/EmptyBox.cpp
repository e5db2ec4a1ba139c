/*
 * Plays the lucky box's show in two phases. ShowOpening makes the effects, drops the box in and
 * leaves Wobble looping; Open then plays the burst, chooses the prize and ends in ShowPrize, which
 * grants it and starts RisePrize. The phases hand over through members: Open sets prize, ShowPrize
 * reads it and sets prizeModel, and RisePrize follows that model. Wobble and Open both drive the
 * box's scale, so StopOpening belongs between them.
 */
#include "game/reward/EmptyBox.h"

#include <algorithm>
#include <random>

#include "game/skin/PinSkinDataManager.h"
#include "game/skin/ShopSkin.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

PLATFORM_COMPONENT(EmptyBox)

namespace {
// The prize rises from inside the box (x) to standing above it (y), then keeps turning.
constexpr glm::vec2 kPrizeRise{0.2f, 1.4f};
constexpr float kRiseSeconds = 0.6f;
constexpr float kTurnDegreesPerSecond = 60.0f;
}  // namespace

// backGlow and cameraShaker are not visited here: they stay null until other code sets them, and
// their uses check for that.
void EmptyBox::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("cover", cover);
    v("targetCamera", targetCamera);
    v("confettiTemplate", confettiTemplate);
    v("smallConfettiTemplate", smallConfettiTemplate);
}

void EmptyBox::MakeEffects() {
    platform::Transform* parent = transform().parent();
    auto make = [parent](const platform::Asset<platform::Template>& from, platform::Ref<Vornik::BaseEffect>& effect,
                         glm::vec3 at) {
        // A filled slot is left alone, so showing the box again reuses the effects already made.
        if (effect || !from) return;
        platform::SceneObject* obj = platform::Instantiate(from, parent);
        if (!obj) return;
        obj->transform().SetLocalPosition(at);
        effect = obj->GetComponent<Vornik::BaseEffect>();
    };
    make(confettiTemplate, confettiEffect, {0.0f, 2.5f, -1.0f});
    make(smallConfettiTemplate, smallConfettiEffect, {0.0f, 1.2f, -1.0f});
}

void EmptyBox::ShowOpening() {
    MakeEffects();
    // Wobble starts its fall from the current position, so the box has to be lifted before the
    // routine starts.
    transform().SetLocalPosition({0.0f, 8.0f, 0.0f});
    gameObject()->SetActive(true);
    // Puts the lid back on, since Open leaves it high above the box.
    if (cover) cover->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Two loops running at once would pull the scale in different directions.
    if (wobble) StopRoutine(wobble);
    wobble = StartRoutine(Wobble());
}

void EmptyBox::StopOpening() {
    if (wobble) StopRoutine(wobble);
    wobble = {};
    if (smallConfettiEffect) smallConfettiEffect->Stop();
}

platform::Routine EmptyBox::Wobble() {
    if (backGlow) {
        backGlow->Hide();
        backGlow->ChangeRollSpeed(0);
    }
    // It falls in stretched, lands squashed and settles; the glow comes as it lands.
    MoveLocalPos(transform().localPosition(), glm::vec3(0.0f), 0.5f, nullptr);
    transform().SetLocalScale({0.3f, 1.3f, 0.3f});
    ChangeScale({0.5f, 1.0f, 0.5f}, 0.35f, nullptr);
    co_await platform::Wait(0.35f);
    ChangeScale({1.3f, 0.3f, 1.3f}, 0.35f, nullptr);
    // 0.35 + 0.15 = 0.5 s, the length of the fall, so the glow shows at touchdown; the next 0.2 s
    // let the 0.35 s squash finish.
    co_await platform::Wait(0.15f);
    if (backGlow) {
        backGlow->Show();
        backGlow->ChangeRollSpeed(25);
    }
    co_await platform::Wait(0.2f);
    ChangeScale({0.8f, 0.8f, 0.8f}, 0.2f, nullptr);
    co_await platform::Wait(1.5f);
    if (smallConfettiEffect) smallConfettiEffect->Play();
    // Seeded inside the routine, so each showing repeats the same series of pulses.
    std::mt19937 random{911u};
    for (;;) {
        float d = std::uniform_real_distribution<float>(0.025f, 0.25f)(random);
        // What the box gains in width it loses in height: d = 0.1 gives 0.9 wide and 0.7 high,
        // then it returns to 0.8.
        ChangeScale({0.8f + d, 0.8f - d, 0.8f + d}, 0.3f, nullptr);
        co_await platform::Wait(0.3f);
        ChangeScale({0.8f, 0.8f, 0.8f}, 0.3f, nullptr);
        co_await platform::Wait(0.3f + std::uniform_real_distribution<float>(1.0f, 2.0f)(random));
    }
}

// Moves the camera size linearly. The camera is checked again on each pass because it may go away
// between frames, and the line after the loop sets the exact end value, which the loop stops short
// of.
platform::Routine EmptyBox::Zoom(float to, float duration) {
    if (!targetCamera) co_return;
    float from = targetCamera->orthographicSize;
    for (float t = 0.0f; t < duration; t += platform::Time::DeltaTime()) {
        if (targetCamera) targetCamera->orthographicSize = from + (to - from) * (t / duration);
        co_await platform::NextFrame();
    }
    if (targetCamera) targetCamera->orthographicSize = to;
}

platform::Routine EmptyBox::Open() {
    GroupType type = GroupType::Skin;
    // Chosen before the first wait. With no skin left it is null: the whole show still plays and
    // only ShowPrize returns early.
    prize = GetPrizeInfo(type);
    // Squash, a zoom in, then the lid flies off and the prize comes out.
    if (backGlow) backGlow->ChangeRollSpeed(70);
    ChangeScale({1.0f, 0.4f, 1.0f}, 1.5f, nullptr);
    co_await platform::Wait(1.0f);
    if (cameraShaker) cameraShaker->PlayAction({0.15f, 2.0f});
    // Read before zooming so the second zoom can return to it, for example 5 to 4 and back to 5.
    // The 2 s wait outlasts the 0.5 s zoom, so the two never write the size together.
    float size = targetCamera ? targetCamera->orthographicSize : 0.0f;
    StartRoutine(Zoom(size - 1.0f, 0.5f));
    co_await platform::Wait(2.0f);
    StartRoutine(Zoom(size, 0.25f));
    transform().SetLocalScale({1.1f, 0.4f, 1.1f});
    ChangeScale({0.8f, 0.8f, 0.8f}, 0.25f, nullptr);
    if (cover) {
        platform::Ref<platform::SceneObject> lid = cover;
        glm::vec3 from = lid->transform().localPosition();
        // The lid is checked on each pass since it may be destroyed while the routine waits. From
        // height 0 it is at 10 after 0.15 s.
        for (float t = 0.0f; t < 0.3f && lid; t += platform::Time::DeltaTime()) {
            lid->transform().SetLocalPosition(glm::mix(from, glm::vec3(0.0f, 20.0f, 0.0f), t / 0.3f));
            co_await platform::NextFrame();
        }
    }
    if (backGlow) {
        backGlow->ChangeSize({1000.0f, 1000.0f});
        backGlow->Show();
    }
    if (confettiEffect) confettiEffect->Play();
    ShowPrize();
}

// Returns null and sets type to Skin when the manager is absent or has no locked skin to give.
const SkinInfo* EmptyBox::GetPrizeInfo(GroupType& type) {
    auto* pin = PinSkinDataManager::Instance();
    const SkinInfo* info = pin ? pin->GetNotUnlockSkin(1) : nullptr;
    type = info ? GroupType::Pin2 : GroupType::Skin;
    return info;
}

void EmptyBox::ShowPrize() {
    // A prize without a model in its list is neither shown nor unlocked.
    if (!prize || prize->skins.empty()) return;
    platform::Transform* parent = transform().parent();
    prizeModel = platform::Instantiate(prize->skins.front(), parent);
    if (prizeModel) {
        auto* look = prizeModel->GetComponent<ShopSkin>();
        glm::vec3 base = look ? look->baseScale : glm::vec3(1.0f);
        prizeModel->transform().SetLocalPosition({0.0f, kPrizeRise.x, 0.0f});
        prizeModel->transform().SetLocalScale(base * 1.2f);
        prizeModel->transform().SetLocalEulerAngles({0.0f, -45.0f, 0.0f});
        // Added only after the base scale was read: a model without its own ShopSkin uses scale 1
        // and gets the component just for BecomeReplica.
        if (!look) look = prizeModel->AddComponent<ShopSkin>();
        look->BecomeReplica();
        StartRoutine(RisePrize());
    }
    // Outside the model check, so the skin is unlocked and worn even if its model could not be
    // made.
    if (auto* pin = PinSkinDataManager::Instance()) {
        pin->Unlock(GroupType::Pin2, prize->name);
        pin->UpdateCurrentSkin(SkinData(GroupType::Pin2, prize->id, 0));
    }
}

// The loop ends when the model is gone, not when the rise is over, so the prize goes on turning,
// once round in 6 s.
platform::Routine EmptyBox::RisePrize() {
    platform::Ref<platform::SceneObject> model = prizeModel;
    float turn = -45.0f;
    for (float t = 0.0f; model; t += platform::Time::DeltaTime()) {
        float rate = std::min(t / kRiseSeconds, 1.0f);
        // Eases out: at 0.3 s rate is 0.5 and eased 0.75, which puts the prize at 0.2 + 1.2 * 0.75
        // = 1.1. From 0.6 s on it stays at 1.4.
        float eased = 1.0f - (1.0f - rate) * (1.0f - rate);
        turn += kTurnDegreesPerSecond * platform::Time::DeltaTime();
        model->transform().SetLocalPosition({0.0f, kPrizeRise.x + (kPrizeRise.y - kPrizeRise.x) * eased, 0.0f});
        model->transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
        co_await platform::NextFrame();
    }
}
