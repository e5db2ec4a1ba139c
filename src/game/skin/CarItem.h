#pragma once
// One skin tile of the garage: its frame (selected, unlocked, locked) and a live 3D preview of the
// skin, a copy of the skin's first colour turning slowly in the page's preview studio (drawn into
// the page's render texture). A locked skin shows as a black silhouette and ignores clicks.
#include <functional>
#include <optional>
#include <string>

#include "game/skin/GroupType.h"
#include "game/skin/SkinSaveData.h"
#include "game/skin/SkinTable.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/parts/ButtonParts.h"

class ShopSkin;

class CarItem : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(CarItem)
    using SelectAction = std::function<void(CarItem*)>;

    // The preview's size on the tile: base scale times this for ball skins, times the pin factor for pins.
    static constexpr float kBallPreviewScale = 100.0f;
    static constexpr float kPinPreviewScale = 60.0f;
    static constexpr float kPreviewTilt = -30.0f;
    static constexpr float kTurnSpeed = 40.0f;  // degrees per second of the preview's turn

    void Fields(platform::FieldVisitor& v) override;
    void OnUpdate() override;
    void OnDestroy() override;

    // `modelParent` is where the preview sits in the page's studio.
    void Prepare(const SkinInfo& skinInfo, GroupType type, SelectAction onSelect, platform::Transform* modelParent);
    void ShowSkin();
    void UpdateState();
    void OnClick() override;
    void PlayAnimation() override;
    void OnSelect();
    void OnCancel();
    bool Unlock();
    // The first locked colour unlocked and returned; -1 when every colour is unlocked, -2 when refused.
    int UnlockNewColor();

    GroupType MyGroupType() const { return groupType; }
    const SkinInfo* MySkinInfo() const { return skinInfo; }
    const std::string& MyKey() const { return myKey; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsSelected() const { return isSelected; }
    ShopSkin* Preview() const;
    platform::SceneObject* ModelTrans() const { return modelTrans.get(); }
    std::optional<SkinSaveData> MySkinSaveData;

    platform::Asset<platform::Sprite> selectedSign, unlockedSign, lockedSign;
    glm::vec4 selectedColor{1.0f, 0.85f, 0.2f, 1.0f}, unlockedColor{1.0f}, lockedColor{0.55f, 0.6f, 0.7f, 1.0f};

  private:
    void ShowFrame(const platform::Asset<platform::Sprite>& sprite, const glm::vec4& color);

    GroupType groupType = GroupType::Skin;
    const SkinInfo* skinInfo = nullptr;
    std::string myKey;
    bool isUnlocked = false;
    bool isSelected = false;
    SelectAction onSelectAction;
    platform::Ref<platform::SceneObject> modelTrans;
    platform::Ref<platform::SceneObject> model;
    float turn = 0.0f;
};
