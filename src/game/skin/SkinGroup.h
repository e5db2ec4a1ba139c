#pragma once
// One page of the garage: the tiles of one skin table in a grid, and the page's preview studio - a
// camera that draws the tiles' 3D previews (layer "UIObj") into the page's render texture, shown
// behind the tiles by the page's raw image.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "game/skin/CarItem.h"
#include "game/skin/SkinGroupType.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "ui/parts/RawImageParts.h"
#include "ui/parts/UiParts.h"

class SkinGroup : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(SkinGroup)

    void Fields(platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // Lays out one tile per table entry; the studio of page `pageIndex` sits at its own place.
    void Prepare(const SkinTable& table, SkinGroupType type, CarItem::SelectAction onSelect, int pageIndex);
    bool CanRandomUnlock() const;
    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const { return static_cast<int>(carItemList.size()); }
    CarItem* GetCarItem(int skinId) const;
    // The roulette over the page's locked tiles; `onSuccess` gets the unlocked tile.
    platform::Routine RandomUnlock(std::function<void(CarItem*)> onSuccess, std::mt19937& random);
    // Turns the studio camera on or off (it draws only while the garage is shown).
    void SetPreviewActive(bool active);

    SkinGroupType skinGroupType = SkinGroupType::Coin;
    GroupType groupType = GroupType::Skin;
    std::vector<platform::Ref<CarItem>> carItemList;

    // Designer-set layout of the grid, in canvas units.
    platform::Asset<platform::Template> tileTemplate;
    platform::Ref<platform::ui::RectTransform> tileParent;
    platform::Ref<Vornik::RawImageParts> previewImage;
    int columns = 3;
    glm::vec2 cellSize{310.0f, 310.0f};
    glm::vec2 gridSize{960.0f, 1260.0f};
    float previewZoom = 1.6f;  // canvas units per studio unit

    // The roulette's last run, for the garage's own checks: the final order and the step count.
    std::vector<CarItem*> lastOrder;
    int lastSteps = 0;

    platform::Camera* StudioCamera() const { return studioCamera.get(); }
    const std::shared_ptr<platform::RenderTexture>& PreviewTexture() const { return previewTexture; }

  private:
    glm::vec2 CellPosition(int index) const;
    static void Shuffle(std::vector<CarItem*>& list, std::mt19937& random);

    platform::Ref<platform::SceneObject> studio;
    platform::Ref<platform::Camera> studioCamera;
    std::shared_ptr<platform::RenderTexture> previewTexture;
};
