#pragma once
// The tall-screen rule: screens taller than 2208 pixels (and 1792-pixel ones) get a wider vertical
// field of view, the 2048 × 2732 tablet keeps it. The game's own camera uses PlayAreaFitter,
// which fits the stage to every screen shape instead (this rule leaves 3:4 tablets and the title
// wrong); this one stays for scenes that want the simple widening.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace Vornik {

class ViewFitter : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ViewFitter)
    static constexpr int kTallScreenHeight = 2208;

    void Fields(platform::FieldVisitor& v) override { v("addFieldOfView", addFieldOfView); }
    void OnCreate() override;

    // The field of view for a screen of width × height pixels.
    float FieldOfViewFor(float fieldOfView, int width, int height) const;

    int addFieldOfView = 12;
};

}  // namespace Vornik
