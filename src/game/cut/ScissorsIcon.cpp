/*
 * Turns the length of a drag into the angle of two blades and passes showing, hiding and fading on
 * to both. A drag runs from the reset in OnStartCutting through repeated UpdateEndPoint calls to
 * the shutting in OnEndCutting. Either blade may be unset.
 */
#include "game/cut/ScissorsIcon.h"

#include <algorithm>
#include <cmath>

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

void ScissorsIcon::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("upBlade", upBlade);
    v("downBlade", downBlade);
    v("maxDistance", maxDistance);
}

void ScissorsIcon::OnDisable() {
    ImageParts::OnDisable();
    isActive = false;
    StopAllRoutines();
    if (upBlade) upBlade->StopAllRoutines();
    if (downBlade) downBlade->StopAllRoutines();
}

void ScissorsIcon::OnStartCutting() {
    for (Vornik::ImageParts* blade : {upBlade.get(), downBlade.get()}) {
        if (!blade) continue;
        // Running tweens are stopped before the reset, since a shutting or fading one from the
        // last drag would overwrite it.
        blade->StopAllTweens();
        blade->StopAllRoutines();
        blade->Rotate(glm::vec3(0.0f));
        blade->ChangeColor(kWhite);
        blade->ChangeScale(glm::vec3(1.0f));
    }
}

float ScissorsIcon::OpenDegrees(float distance) const {
    // With maxDistance 350, a length of 175 gives t = 0.5 and 17.5 degrees, and 700 is held at 35.
    // A maxDistance of 0 or less means fully open and avoids the division.
    float t = maxDistance > 0.0f ? std::clamp(distance / maxDistance, 0.0f, 1.0f) : 1.0f;
    return kMaxOpenDegrees * t;
}

void ScissorsIcon::UpdateEndPoint(float distance) {
    float open = OpenDegrees(distance);
    // The upper blade turns clockwise; written as 360 - open so that shutting it (turning on to
    // 360) is the short way round.
    if (upBlade) upBlade->Rotate(glm::vec3(0.0f, 0.0f, open > 0.0f ? 360.0f - open : 0.0f));
    if (downBlade) downBlade->Rotate(glm::vec3(0.0f, 0.0f, open));
}

void ScissorsIcon::OnEndCutting() {
    if (!upBlade || !downBlade) return;
    // The lower blade speaks for both, as they open by equal amounts. Without this return, an
    // upper blade at 0 would be sent to 360.
    if (std::fabs(downBlade->transform().localEulerAngles().z) < 1e-4f) return;  // already shut
    upBlade->Rotate(360.0f, 0.1f, nullptr);
    downBlade->Rotate(0.0f, 0.1f, nullptr);
}

void ScissorsIcon::Erase() {
    if (upBlade) upBlade->ChangeColor(kWhite, kClear, 0.08f, nullptr);
    if (downBlade) downBlade->ChangeColor(kWhite, kClear, 0.08f, nullptr);
}

void ScissorsIcon::Show() {
    ImageParts::Show();
    if (upBlade) upBlade->Show();
    if (downBlade) downBlade->Show();
}

void ScissorsIcon::Hide() {
    ImageParts::Hide();
    if (upBlade) upBlade->Hide();
    if (downBlade) downBlade->Hide();
}

PLATFORM_COMPONENT(ScissorsIcon)
