#pragma once
// The nine chests of the chest room: tap areas in a 3 x 3 grid over their 3D chests in the room's set.
#include <vector>

#include "game/reward/ChestItem.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/UiParts.h"

class ChestGroup : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(ChestGroup)
    static constexpr int MaxItemCount = 9;

    void Fields(platform::FieldVisitor& v) override;
    // Lays out the chests: tap areas under this part, chest models under `set`.
    void Prepare(ChestItem::TapAction onTapItem, platform::Transform* set);
    bool IsOpenedAll() const;
    // The room's opening: the prize shown in one chest, then every chest drops in and waits.
    platform::Routine ShuffleAllChest(platform::Asset<platform::Template> prize, GroupType type);
    void StartWaiting();

    std::vector<platform::Ref<ChestItem>> itemList;
    platform::Asset<platform::Template> itemTemplate;
    platform::Asset<platform::Template> chestTemplate;
    platform::Ref<Vornik::ImageParts> guardImage;
    glm::vec2 cellSize{300.0f, 300.0f};  // canvas units between tap areas
    float worldPerCanvas = 0.01f;        // set units per canvas unit

  private:
    bool prepared = false;
};
