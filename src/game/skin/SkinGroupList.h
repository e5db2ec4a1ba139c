#pragma once
// The garage's pager: one page per skin table (ball tables, then pin tables: Skin, Skin2, Pin, Pin2)
// in a horizontal paging view, its page dots, and the random unlock over the shown page.
#include <random>
#include <vector>

#include "game/skin/SkinGroup.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/ScrollRect.h"
#include "ui/parts/ImageParts.h"

class SkinGroupControl;
class TabDot;
class UnlockRandomButton;

class SkinGroupList : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(SkinGroupList)

    void Fields(platform::FieldVisitor& v) override;

    void Prepare();
    void Show();
    void OnFinishSnap(int idx);
    void OnSelect(CarItem* item);
    bool CanRandomUnlock() const;
    void StartRandomUnlock();
    bool IsRandomUnlocking() const { return randomUnlocking; }
    void UnlockNewColorByAds();
    void SetPreviewsActive(bool active);

    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    int GetTotalUnlockedBallAmount() const;
    int GetTotalBallItemAmount() const;
    int GetTotalUnlockedItemAmount(GroupType groupType) const;
    int GetGroupItemAmount(GroupType groupType) const;
    SkinGroupType GetCurrentSkinGroupType() const { return GetSkinGroupType(currentGroupType); }
    static bool IsBallSkin(GroupType type) { return IsBallGroup(type); }

    SkinGroup* GetGroup(GroupType type) const;
    // Shows page `idx` at once, as a snap to it would end.
    void JumpToPage(int idx);

    platform::Ref<SkinGroupControl> skinGroupControl;
    platform::Asset<platform::Template> pageTemplate;
    platform::Ref<platform::ui::RectTransform> content;
    platform::Ref<platform::ui::ScrollRect> scrollRect;
    platform::Ref<TabDot> tabDot;
    platform::Ref<Vornik::ImageParts> tapGuardWindow;
    platform::Ref<UnlockRandomButton> unlockRandomButton;
    float pageWidth = 1080.0f;

    std::vector<platform::Ref<SkinGroup>> groupList;
    GroupType currentGroupType = GroupType::Skin;
    platform::Event<> onFinishSnapAction;
    bool isShowFirst = true;
    std::mt19937 random{1105u};

  private:
    platform::Routine RandomUnlock();
    bool prepared = false;
    bool randomUnlocking = false;
};
