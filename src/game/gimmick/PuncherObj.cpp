/*
 * Runs an endless punch cycle in one routine. OnStart hands the glove its power and starts Punch,
 * which flips the glove's isPunch flag and calls Stroke for each way.
 */
#include "game/gimmick/PuncherObj.h"

#include "game/gimmick/GimmickTrace.h"
#include "game/gimmick/PunchGlove.h"
#include "platform/render/MeshRenderer.h"

PLATFORM_COMPONENT(PuncherObj)

void PuncherObj::Fields(platform::FieldVisitor& v) {
    v("duration", duration);
    v("distance", distance);
    v("punchPower", punchPower);
    v("lateTime", lateTime);
    v("gloveObj", gloveObj);
    v("springObj", springObj);
    v("stand", stand);
    v("springRenderers", springRenderers);
}

void PuncherObj::OnStart() {
    Init();
    if (gloveObj) gloveObj->power = punchPower;
    StartRoutine(Punch());
}

// Stretch 1 is the rest pose. With distance 2 the glove goes from 1.6 to 3.2 on local x while the
// spring's z scale goes from 1 to 2, both in the same time.
void PuncherObj::Stroke(float fromStretch, float toStretch) {
    if (springObj)
        springObj->ChangeScale(glm::vec3(1, 1, fromStretch), glm::vec3(1, 1, toStretch), kStrokeTime, nullptr);
    if (gloveObj)
        gloveObj->MoveLocalPos(glm::vec3(kGloveReach * fromStretch, 0, 0), glm::vec3(kGloveReach * toStretch, 0, 0),
                               kStrokeTime, nullptr);
}

platform::Routine PuncherObj::Punch() {
    // Waited once, before the loop, so it shifts the phase and not the cycle length.
    if (lateTime > 0.0f) co_await platform::Wait(lateTime);
    co_await platform::Wait(duration);
    for (;;) {
        if (gloveObj) gloveObj->isPunch = true;
        Stroke(1.0f, distance);
        GimmickTrace::Write(*this, "punch");
        co_await platform::Wait(kOutTime);
        // Cleared before the way back, so the returning glove pushes nothing.
        if (gloveObj) gloveObj->isPunch = false;
        Stroke(distance, 1.0f);
        co_await platform::Wait(duration);
    }
}
