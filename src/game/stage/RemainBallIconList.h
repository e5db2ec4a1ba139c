#pragma once
// The balls of a bonus level on the HUD, over a backdrop image of the list's own: the icons pop in
// one after another when the level is built; a used ball's icon goes dark.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/parts/UiParts.h"

class RemainBallIcon;
namespace Vornik {
class Spawner;
}

class RemainBallIconList : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(RemainBallIconList)
    static constexpr int kBallCount = 2;  // the balls of a bonus level
    static constexpr float kShowInterval = 0.1f;

    void Fields(platform::FieldVisitor& v) override;
    void Prepare();
    // A ball was used; remainCount balls are left.
    void OnUse(int remainCount);
    int RemainShown() const { return remainShown; }

    platform::Ref<Vornik::Spawner> remainBallIconSpawner;
    std::vector<platform::Ref<RemainBallIcon>> dotList;
    float spacing = 110.0f;  // between the centres of the icons, canvas units

  private:
    platform::Routine ShowIcons();
    int remainShown = 0;
};
