/*
 * Animates one chest model with timed routines for the lid, the drop-in and the idle bob. Open and
 * Close can be awaited by a caller that needs the lid to finish, while SetUp and StartWait start
 * routines and return at once. Drop-in and bob both move around homePosition, which is taken from
 * the current position, so they must start while the chest is at rest.
 */
#include "game/reward/Chest.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

PLATFORM_COMPONENT(Chest)

void Chest::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("cover", cover);
    v("inside", inside);
    v("closedAngles", closedAngles);
    v("openAngles", openAngles);
}

void Chest::OnCreate() {
    MapObject::OnCreate();
    // The rest scale that the squashes multiply and return to.
    baseScale = transform().localScale();
}

platform::Routine Chest::Lid(glm::vec3 from, glm::vec3 to, float duration) {
    if (!cover) co_return;
    for (float t = 0.0f; t < duration; t += platform::Time::DeltaTime()) {
        float rate = t / duration;
        // Ease-out: halfway through, rate 0.5 gives 0.75, so a lid going from 0 to 105 degrees is
        // already at 78.75.
        float eased = 1.0f - (1.0f - rate) * (1.0f - rate);
        cover->transform().SetLocalEulerAngles(glm::mix(from, to, eased));
        co_await platform::NextFrame();
    }
    // Lands exactly on the target, as the last frame falls short of it; a duration of zero jumps
    // straight here.
    cover->transform().SetLocalEulerAngles(to);
}

platform::Routine Chest::Open(float duration) {
    // Set before the lid moves, while Close clears it only after the lid is down.
    isOpen = true;
    StopWait();
    platform::Routine lid = Lid(closedAngles, openAngles, duration);
    co_await lid;
    co_await platform::Wait(0.2f);
}

platform::Routine Chest::Close(float duration) {
    platform::Routine lid = Lid(openAngles, closedAngles, duration);
    co_await lid;
    isOpen = false;
    ChangeScale(baseScale * glm::vec3(1.2f, 0.8f, 1.0f), 0.2f, [this] { ChangeScale(baseScale, 0.2f, nullptr); });
    // Covers the squash and the return, 0.2 s each.
    co_await platform::Wait(0.4f);
}

void Chest::SetUp() {
    homePosition = transform().localPosition();
    StartRoutine(DropIn());
}

// Each wait matches the move before it: up by 0.25 s, down by 0.4 s, at rest scale by 0.5 s.
platform::Routine Chest::DropIn() {
    // Squashed, stretched, then at rest on its place.
    transform().SetLocalScale(baseScale * glm::vec3(1.3f, 0.7f, 1.3f));
    ChangeScale(baseScale * glm::vec3(0.6f, 1.4f, 0.6f), 0.1f, nullptr);
    co_await platform::Wait(0.1f);
    MoveLocalPos(transform().localPosition(), homePosition + glm::vec3(0.0f, 0.6f, 0.0f), 0.15f, nullptr);
    co_await platform::Wait(0.15f);
    MoveLocalPos(transform().localPosition(), homePosition, 0.15f, nullptr);
    ChangeScale(baseScale * glm::vec3(1.3f, 0.7f, 1.3f), 0.1f, nullptr);
    co_await platform::Wait(0.15f);
    ChangeScale(baseScale, 0.1f, nullptr);
}

void Chest::StartWait() {
    // Stops a running bob first, so that two loops never move the chest at once.
    StopWait();
    homePosition = transform().localPosition();
    idle = StartRoutine(Wait());
}

void Chest::StopWait() {
    if (idle) StopRoutine(idle);
    idle = {};
}

// One cycle takes 0.75 s: 0.25 up, 0.25 down and 0.25 at rest. It ends only through StopWait,
// which Open calls.
platform::Routine Chest::Wait() {
    for (;;) {
        MoveLocalPos(transform().localPosition(), homePosition + glm::vec3(0.0f, 0.15f, 0.0f), 0.25f, nullptr);
        co_await platform::Wait(0.25f);
        MoveLocalPos(transform().localPosition(), homePosition, 0.25f, nullptr);
        co_await platform::Wait(0.5f);
    }
}
