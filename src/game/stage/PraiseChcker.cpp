/*
 * Turns a stage body entering the trigger into a word of praise. With isAlways the entry itself is
 * enough; otherwise a routine measures how far the body gets in two frames and drops it if it is
 * too slow. Both paths end in Show, which passes the word to the PraiseManager and, for a one-off
 * checker, switches its colliders off.
 */
#include "game/stage/PraiseChcker.h"

#include <glm/glm.hpp>

#include "game/stage/PraiseManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(PraiseChcker)

void PraiseChcker::Fields(platform::FieldVisitor& v) {
    v("wordType", wordType);
    v("isAlways", isAlways);
    v("isOnlyOnce", isOnlyOnce);
}

void PraiseChcker::OnTriggerEnter(platform::Collider* other) {
    // Balls and the bodies the stage drops are tagged so; pins, ropes and blocks are not.
    if (!other || !other->gameObject()->CompareTag("StageObject")) return;
    if (isAlways) {
        Show(transform().position());
        return;
    }
    // The collider may sit on a part of the body, so the object with the rigidbody is followed
    // when there is one.
    platform::Rigidbody* body = other->attachedRigidbody();
    StartRoutine(MeasureSpeed(platform::Ref<platform::SceneObject>(body ? body->gameObject() : other->gameObject())));
}

platform::Routine PraiseChcker::MeasureSpeed(platform::Ref<platform::SceneObject> body) {
    glm::vec3 p0 = body->transform().position();
    double t0 = platform::Time::TimeSinceStart();
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    // The body can be destroyed during the two frames, so the reference is tested again before
    // use.
    if (!body) co_return;
    glm::vec3 p1 = body->transform().position();
    double elapsed = platform::Time::TimeSinceStart() - t0;
    if (elapsed <= 0.0) co_return;
    // Over 1/30 s, 0.6 units make 18 units per second and earn praise; 0.4 units make 12 and do
    // not.
    float speed = glm::length(p1 - p0) / static_cast<float>(elapsed);
    if (speed < kPraiseSpeed) co_return;
    Show(transform().position());
}

void PraiseChcker::Show(const glm::vec3& pos) {
    if (auto* praise = PraiseManager::Instance()) praise->Praise(pos, WordToStr(wordType));
    if (!isOnlyOnce) return;
    for (auto* collider : gameObject()->GetComponents<platform::Collider>()) collider->SetEnabled(false);
}

std::string PraiseChcker::WordToStr(PraiseWord word) {
    switch (word) {
        case PraiseWord::RANDOM:
            // The draw covers YEAH to WOOHOO and never RANDOM itself, so the recursion ends after
            // one step.
            return WordToStr(static_cast<PraiseWord>(std::uniform_int_distribution<int>(1, 3)(random_)));
        case PraiseWord::YEAH:
            return "Yeah!";
        case PraiseWord::COOL:
            return "Cool!";
        case PraiseWord::WOOHOO:
            return "Woohoo!";
        case PraiseWord::YEAAAH:
            return "Yeaaah!";
        case PraiseWord::COOOOL:
            return "Cooool!";
        case PraiseWord::HOOOO:
            return "Hoooo!";
        case PraiseWord::STRIKE:
            return "Strike!";
    }
    return "";
}
