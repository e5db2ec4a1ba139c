#pragma once
// The HUD's stage dots of a normal level and remaining-ball icons of a bonus level.
#include <vector>

#include "platform/core/Component.h"

class StageIconList : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(StageIconList)
    void Prepare(int maxCount);
    void OnClear(int index);
    int DotCount() const { return static_cast<int>(filled.size()); }
    bool IsFilled(int index) const { return index >= 0 && index < DotCount() && filled[index]; }

  private:
    std::vector<bool> filled;
};

class RemainBallIconList : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(RemainBallIconList)
    static constexpr int kBallCount = 2;
    void Prepare();
    void OnUse(int remainCount);
    int RemainShown() const { return remainShown; }

  private:
    std::vector<bool> used;
    int remainShown = 0;
};
