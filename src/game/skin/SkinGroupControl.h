#pragma once
// What the garage panel uses of its pages: preparing and showing them, the selected tile, and
// deciding it (wearing the selected skin, which re-dresses the live stage).
#include "game/skin/SkinGroupList.h"

class SkinGroupControl : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(SkinGroupControl)

    void Fields(platform::FieldVisitor& v) override;

    void Prepare() { if (skinGroupList) skinGroupList->Prepare(); }
    void Show() { if (skinGroupList) skinGroupList->Show(); }
    bool CanRandomUnlock() const { return skinGroupList && skinGroupList->CanRandomUnlock(); }
    void StartRandomUnlock() { if (skinGroupList) skinGroupList->StartRandomUnlock(); }
    SkinGroupType GetCurrentSkinGroupType() const {
        return skinGroupList ? skinGroupList->GetCurrentSkinGroupType() : SkinGroupType::Coin;
    }

    // False when the selected tile already shows this skin.
    bool UpdateCurrentSkin(CarItem* item);
    void OnSelect(CarItem* item);
    void CancelCurrentItem();
    // Wears the selected tile's skin; the current stage changes its balls or pins when it changed.
    void OnDecide();

    CarItem* CurrentSelectItem() const { return currentSelectItem.get(); }

    platform::Ref<SkinGroupList> skinGroupList;
    platform::Ref<CarItem> currentSelectItem;
};
