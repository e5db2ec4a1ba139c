#include "game/cut/FixCutter.h"

#include "framework/input/TapUtility.h"
#include "game/cut/CutQuery.h"
#include "game/cut/CuttingLine.h"
#include "game/cut/RopeCut.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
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
bool PressBeganOnOverlay() {
    auto* events = platform::ui::EventSystem::Current();
    return events && events->pressBeganOverUi();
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
    if (cuttingLine) cuttingLine->OnEndCutting();
    if (!cut) return;
    if (auto* sound = ThisSoundManager::Get())
        sound->Play(AudioClipType::Cut, Vornik::SoundType::SE, Vornik::SoundSpace::TwoD, 0, 0.8f);
}

void FixCutter::UpdateCutState(bool _canCut) {
    canCut = _canCut;
    if (!canCut && cuttingLine) cuttingLine->HideForcibly();
}

bool FixCutter::Cut() {
    lastCutRopes_ = 0;
    if (!cuttingLine) return false;
    return is3dCutter ? Cut3D() : Cut2D();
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

PLATFORM_COMPONENT(FixCutter)
