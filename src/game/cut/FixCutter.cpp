#include "game/cut/FixCutter.h"

#include <set>

#include "framework/geometry/ObjectSearcher.h"
#include "framework/geometry/VornikMath.h"
#include "framework/input/TapUtility.h"
#include "game/cut/CutQuery.h"
#include "game/cut/CuttingLine.h"
#include "game/cut/RopeCut.h"
#include "game/cut/SoftBox.h"
#include "game/reward/SkipButtonHider.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/ui/EventSystem.h"

using Vornik::TouchInfo;

void FixCutter::Fields(platform::FieldVisitor& v) {
    v("cuttingLine", cuttingLine);
    v("is3dCutter", is3dCutter);
    v("canCut", canCut);
}

void FixCutter::OnEnable() {
    if (cuttingLine) cuttingLine->Hide();
}

namespace {
// A press on a button or panel is not a cut. The skip-button hider lies over the play area itself:
// a press on it is a press on the stage too.
bool PressBeganOnOverlay() {
    auto* events = platform::ui::EventSystem::Current();
    if (!events || !events->pressBeganOverUi()) return false;
    platform::SceneObject* pressed = events->pressedObject();
    return !(pressed && pressed->GetComponent<SkipButtonHider>());
}
}  // namespace

void FixCutter::OnUpdate() {
    TouchInfo info = Vornik::TapUtility::GetTouchInfo();
    if (info == TouchInfo::Began) touchOnOverlay_ = PressBeganOnOverlay();
    if (touchOnOverlay_) {
        if (info == TouchInfo::Ended || info == TouchInfo::Canceled) touchOnOverlay_ = false;
        return;
    }
    if (CanCut(info) && canCut) UpdateOperationState(info);
}

void FixCutter::UpdateOperationState(TouchInfo info) {
    switch (info) {
        case TouchInfo::Began:
            OnStartCutPoint();
            break;
        case TouchInfo::Moved:
        case TouchInfo::Stationary:
            CalcCuttingline();
            break;
        case TouchInfo::Ended:
            OnEndCutPoint();
            break;
        default:
            break;  // a cancelled touch leaves the line as it is
    }
}

void FixCutter::OnStartCutPoint() {
    if (cuttingLine) cuttingLine->OnStartCutting(Vornik::TapUtility::GetTouchPosition());
}

void FixCutter::CalcCuttingline() {
    if (cuttingLine) cuttingLine->UpdateEndPoint(Vornik::TapUtility::GetTouchPosition());
}

void FixCutter::OnEndCutPoint() {
    bool cut = Cut();
    platform::Trace::Write("cut", {{"ropes", lastCutRopes_}});
    // Stages with soft boxes slice them with the same swipe.
    bool sliced = CutSoftBox();
    if (cuttingLine) cuttingLine->OnEndCutting();
    if (!cut && !sliced) return;
    if (auto* sound = ThisSoundManager::Get())
        sound->Play(AudioClipType::Cut, Vornik::SoundType::SE, ThisSoundManager::Space::TwoD, 0, 0.8f);
}

void FixCutter::UpdateCutState(bool _canCut) {
    canCut = _canCut;
    if (!canCut && cuttingLine) cuttingLine->HideForcibly();
}

bool FixCutter::Cut() {
    lastCutRopes_ = 0;
    if (!cuttingLine) return false;
    if (!is3dCutter) return Cut2D();
    if (Cut3D()) return true;
    // Stages of 2D ropes are played with the same cutter: a swipe that met no 3D rope tries them.
    return Cut2D();
}

bool FixCutter::Cut3D() {
    const CutQuery q = CutQuery::FromLine(cuttingLine->StartWorldPos(), cuttingLine->CenterWorldPos(),
                                          cuttingLine->Angle(), cuttingLine->DistanceInWorld());
    lastCutRopes_ = RopeCut::CutRopes(q);
    return lastCutRopes_ > 0;
}

bool FixCutter::Cut2D() {
    // One rope per swipe, and no effect, in the 2D form.
    bool cut = RopeCut::CutRope2D(cuttingLine->StartWorldPos(), cuttingLine->CenterWorldPos(),
                                  cuttingLine->Angle(), cuttingLine->DistanceInWorld());
    lastCutRopes_ = cut ? 1 : 0;
    return cut;
}

bool FixCutter::CutSoftBox() {
    if (!is3dCutter || !cuttingLine) return false;
    const float d = cuttingLine->DistanceInWorld();
    if (d < 0.5f) return false;
    const CutQuery q = CutQuery::FromLine(cuttingLine->StartWorldPos(), cuttingLine->CenterWorldPos(),
                                          cuttingLine->Angle(), d);
    using Vornik::ObjectSearcher;
    auto colliders = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, q.slabCenter, q.slabHalfExtents,
                                               q.slabEuler, platform::Layers::Mask({"SoftBox"}));
    if (!colliders || colliders->empty()) return false;

    // A vertical plane along the drawn line, its normal to the right of the swipe.
    const glm::vec2 normal = Vornik::VornikMath::DegToVec(cuttingLine->Angle() - 90.0f);
    const glm::vec2 center = cuttingLine->CenterWorldPos();
    SlicePlane plane{DVector3(normal.x, normal.y, 0.0),
                     -(static_cast<double>(normal.x) * center.x + static_cast<double>(normal.y) * center.y)};
    std::set<int> seen;
    for (platform::Collider* collider : *colliders) {
        if (!collider) continue;
        platform::SceneObject* obj = collider->gameObject();
        if (!seen.insert(obj->GetInstanceID()).second) continue;
        if (auto* box = obj->GetComponent<SoftBox>()) box->Cut(plane);
        RopeCut::PlayCutEffect(obj->transform().position() + glm::vec3(0.0f, 0.0f, -3.0f));
    }
    return true;
}

PLATFORM_COMPONENT(FixCutter)
