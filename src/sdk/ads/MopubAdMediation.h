#pragma once
// The waterfall mediation is a configuration type only: nothing is ever initialised or loaded.
#include "sdk/ads/AdMediation.h"

namespace Mabble {

class MopubAdMediation : public AdMediation {
  public:
    MopubAdMediation() { Type = AdMediationType::MopubWaterfall; }
    using AdMediation::AdMediation;
    const char* TypeName() const override { return "MopubAdMediation"; }
    void InitSdk() override {}
};

}  // namespace Mabble
