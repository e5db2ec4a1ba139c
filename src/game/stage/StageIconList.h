#pragma once
// The HUD's row of stage dots of a normal level: one spawned dot per stage but the last, whose dot is
// the crown set in the scene. A cleared stage's dot shows its filling.
#include <vector>

#include "platform/core/Ref.h"
#include "ui/parts/UiParts.h"

class StageIcon;
namespace Vornik {
class Spawner;
}

class StageIconList : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(StageIconList)
    void Fields(platform::FieldVisitor& v) override;
    void Prepare(int maxCount);
    void OnClear(int index);

    int DotCount() const { return static_cast<int>(dotList.size()); }
    bool IsFilled(int index) const;

    platform::Ref<Vornik::Spawner> stageIconSpawner;
    std::vector<platform::Ref<StageIcon>> dotList;
    platform::Ref<StageIcon> crownIcon;
    float spacing = 100.0f;  // between the centres of neighbouring dots, canvas units

  private:
    // Centres the row on the list: dots from the left, the crown last.
    void LayOut();
};
