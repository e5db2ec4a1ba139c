#pragma once
// Timed steps of the advert code on an object that outlives scene loads. Step routines end with
// every scene load, so a step that must survive one (the next advert's request, a placeholder
// advert's count-down) is counted down here, frame by frame.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Mabble {

class AdTimer : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(AdTimer)

    // Runs `step` after `seconds` of real time (realtime) or game time; at once for 0 or less.
    void After(float seconds, bool realtime, std::function<void()> step);
    void OnUpdate() override;

    // A timer on a new object of its own that survives scene loads.
    static AdTimer* CreatePersistent(const char* name);

  private:
    struct Step {
        float left;
        bool realtime;
        std::function<void()> run;
    };
    std::vector<Step> steps;
};

}  // namespace Mabble
