#pragma once
// Turns the player's drag into rope cuts: drives the cutting line while the finger is down and,
// when it lifts, cuts every rope the line crosses once, with an effect at each cut and one sound.
// A touch that begins on a button or another touch area of the overlay belongs to the overlay: the
// cutter leaves it alone from its press to its release.
#include "framework/input/TouchInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

class CuttingLine;

class FixCutter : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(FixCutter)
    platform::Ref<CuttingLine> cuttingLine;
    bool is3dCutter = true;
    bool canCut = true;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnUpdate() override;

    void UpdateOperationState(Vornik::TouchInfo info);
    void OnStartCutPoint();
    void CalcCuttingline();
    void OnEndCutPoint();
    // True when the line found at least one rope node to cut.
    bool Cut();
    // Slices every soft box under the line along it (3D cutter only). True when one was found.
    bool CutSoftBox();
    // Switching cutting off hides a drag in progress at once.
    void UpdateCutState(bool _canCut);
    bool CanCut(Vornik::TouchInfo info) const { return info != Vornik::TouchInfo::None; }

    // Ropes cut by the last swipe.
    int lastCutRopes() const { return lastCutRopes_; }

  private:
    bool Cut3D();
    bool Cut2D();
    int lastCutRopes_ = 0;
    bool touchOnOverlay_ = false;
};
