/*
 * Builds the garage's pages, keeps track of the shown one and drives selection and random unlock
 * across them. Prepare must come first: it fills the page list that the previews, the counts and
 * the lookups read. currentGroupType names the shown page; Show and OnFinishSnap set it, and the
 * price, the unlock check and the roulette follow it. A tapped tile calls back into OnSelect,
 * which passes it to SkinGroupControl to be selected and worn.
 */
#include "game/skin/SkinGroupList.h"

#include "game/skin/PinSkinDataManager.h"
#include "game/skin/SkinDataManager.h"
#include "game/skin/SkinGroupControl.h"
#include "game/skin/SkinTrace.h"
#include "game/skin/TabDot.h"
#include "game/skin/UnlockRandomButton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

PLATFORM_COMPONENT(SkinGroupList)

void SkinGroupList::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("skinGroupControl", skinGroupControl);
    v("pageTemplate", pageTemplate);
    v("content", content);
    v("scrollRect", scrollRect);
    v("tabDot", tabDot);
    v("tapGuardWindow", tapGuardWindow);
    v("unlockRandomButton", unlockRandomButton);
    v("pageWidth", pageWidth);
}

void SkinGroupList::Prepare() {
    // A second run would append the pin tables to the ball manager's list again and build every
    // page twice.
    if (prepared) return;
    prepared = true;
    auto* ball = SkinDataManager::Instance();
    auto* pin = PinSkinDataManager::Instance();
    if (!ball) return;
    // From now on the ball manager's list holds the tables of all four groups.
    if (pin) for (const auto& table : pin->skinTableList) ball->skinTableList.push_back(table);
    const auto& tables = ball->skinTableList;
    platform::Transform* parent = content ? &content->gameObject()->transform() : &transform();
    for (size_t i = 0; i < tables.size(); ++i) {
        if (!tables[i]) continue;
        platform::SceneObject* pageObj = platform::Instantiate(pageTemplate, parent);
        auto* page = pageObj ? pageObj->GetComponent<SkinGroup>() : nullptr;
        if (!page) continue;
        // Places the page by its centre: with a width of 1080, page 0 lies at 540 and page 1 at
        // 1620.
        page->MovePositionOnAnchor({pageWidth * (static_cast<float>(i) + 0.5f), 0.0f});
        // The tiles' callback holds a Ref that it tests on each tap, rather than a bare pointer to
        // a list that may be gone by then.
        platform::Ref<SkinGroupList> self(this);
        page->Prepare(*tables[i], GetSkinGroupType(tables[i]->groupType),
                      [self](CarItem* item) { if (self) self->OnSelect(item); }, static_cast<int>(i));
        groupList.emplace_back(page);
    }
    int pages = static_cast<int>(groupList.size());
    // Four pages of 1080 make the content 4320 wide; with no pages it keeps the width of one. The
    // height is left alone.
    if (content) content->SetSizeDelta({pageWidth * static_cast<float>(std::max(pages, 1)), content->sizeDelta().y});
    if (scrollRect) {
        scrollRect->SetPages(std::max(pages, 1));
        // Applies the current page again, now that the content width and the page count are set.
        scrollRect->JumpToPage(scrollRect->currentPage());
        platform::Ref<SkinGroupList> self(this);
        scrollRect->onSnapFinished.Add([self](int idx) { if (self) self->OnFinishSnap(idx); });
        scrollRect->onDragStarted.Add([] {});
    }
    if (tabDot) {
        tabDot->Prepare(pages);
        tabDot->UpdateState(0);
    }
    currentGroupType = GroupType::Skin;
}

void SkinGroupList::Show() {
    SetPreviewsActive(true);
    // Only the first showing moves to the page of the worn skin; later ones stay on the page that
    // was left open. The previews above are switched on each time.
    if (!isShowFirst) return;
    isShowFirst = false;
    auto* ball = SkinDataManager::Instance();
    // Falls back to the first ball group when there is no ball manager or no worn look yet.
    GroupType worn = ball && ball->CurrentSkinData ? ball->CurrentSkinData->groupType : GroupType::Skin;
    int idx = GroupType2Index(worn);
    if (scrollRect) scrollRect->JumpToPage(idx);
    if (tabDot) tabDot->UpdateState(idx);
    currentGroupType = worn;
    if (unlockRandomButton) {
        if (!unlockRandomButton->gameObject()->activeSelf()) unlockRandomButton->Activate();
        unlockRandomButton->UpdatePrice(currentGroupType);
    }
}

void SkinGroupList::SetPreviewsActive(bool active) {
    for (auto& page : groupList)
        if (page) page->SetPreviewActive(active);
}

void SkinGroupList::JumpToPage(int idx) {
    if (scrollRect) scrollRect->JumpToPage(idx);
    OnFinishSnap(idx);
}

void SkinGroupList::OnFinishSnap(int idx) {
    // Set before the rest, because the price and the listeners of onFinishSnapAction may depend on
    // the new group.
    currentGroupType = Index2GroupType(idx);
    if (tabDot) tabDot->UpdateState(idx);
    if (unlockRandomButton) unlockRandomButton->UpdatePrice(currentGroupType);
    onFinishSnapAction.Raise();
}

void SkinGroupList::OnSelect(CarItem* item) {
    // Tapping an unlocked tile selects it and wears it.
    if (skinGroupControl && skinGroupControl->UpdateCurrentSkin(item)) skinGroupControl->OnDecide();
}

// Finds a page by its group, not by its index, and gives null when that group has no page.
SkinGroup* SkinGroupList::GetGroup(GroupType type) const {
    for (const auto& page : groupList)
        if (page && page->groupType == type) return page.get();
    return nullptr;
}

bool SkinGroupList::CanRandomUnlock() const {
    SkinGroup* page = GetGroup(currentGroupType);
    return page && page->CanRandomUnlock();
}

void SkinGroupList::StartRandomUnlock() {
    // Two roulettes at once would highlight tiles against each other. The flag is cleared only at
    // the end of the routine, after the button has been updated.
    if (randomUnlocking) return;
    StartRoutine(RandomUnlock());
}

platform::Routine SkinGroupList::RandomUnlock() {
    randomUnlocking = true;
    if (tapGuardWindow) tapGuardWindow->Activate();
    // Clears the old selection first, so that the roulette's highlight is the only one on the
    // page.
    if (skinGroupControl) skinGroupControl->CancelCurrentItem();
    if (SkinGroup* page = GetGroup(currentGroupType)) {
        platform::Ref<SkinGroupControl> control = skinGroupControl;
        // Named, not a temporary of the co_await expression: the compiler keeps those badly.
        std::function<void(CarItem*)> onSuccess = [control](CarItem* item) {
            if (item && item->MySkinInfo())
                SkinTrace::Write(SkinTrace::KindOf(item->MyGroupType()), item->MyGroupType(), item->MySkinInfo()->id,
                                 0, "random_unlock");
            // The new skin is worn at once.
            if (control && control->UpdateCurrentSkin(item)) control->OnDecide();
        };
        // The engine is a member, so each roulette continues the random sequence where the last
        // one stopped.
        platform::Routine roulette = page->RandomUnlock(onSuccess, random);
        co_await roulette;
    }
    // Reached also when the roulette ends early, with no locked tile or a refused unlock, so the
    // tap guard does not stay up.
    if (tapGuardWindow) tapGuardWindow->Deactivate();
    if (unlockRandomButton) {
        unlockRandomButton->OnPaid();
        unlockRandomButton->UpdatePrice(currentGroupType);
    }
    randomUnlocking = false;
}

void SkinGroupList::UnlockNewColorByAds() {
    auto* ball = SkinDataManager::Instance();
    if (!ball || !ball->CurrentSkinSaveData) return;
    for (auto& page : groupList)
        if (page)
            if (CarItem* item = page->GetCarItem(ball->CurrentSkinSaveData->skinId)) OnSelect(item);
}

int SkinGroupList::GetTotalUnlockedAmount() const {
    int n = 0;
    for (const auto& page : groupList) n += page ? page->GetTotalUnlockedAmount() : 0;
    return n;
}
int SkinGroupList::GetTotalItemAmount() const {
    int n = 0;
    for (const auto& page : groupList) n += page ? page->GetTotalItemAmount() : 0;
    return n;
}
// Ball pages are recognised by the Coin page type that Prepare gave them, here and in
// GetTotalBallItemAmount. The totals above take in all pages.
int SkinGroupList::GetTotalUnlockedBallAmount() const {
    int n = 0;
    for (const auto& page : groupList)
        if (page && page->skinGroupType == SkinGroupType::Coin) n += page->GetTotalUnlockedAmount();
    return n;
}
int SkinGroupList::GetTotalBallItemAmount() const {
    int n = 0;
    for (const auto& page : groupList)
        if (page && page->skinGroupType == SkinGroupType::Coin) n += page->GetTotalItemAmount();
    return n;
}
// A group without a page counts as 0, here and in GetGroupItemAmount, so comparing the two for
// such a group gives equal.
int SkinGroupList::GetTotalUnlockedItemAmount(GroupType groupType) const {
    SkinGroup* page = GetGroup(groupType);
    return page ? page->GetTotalUnlockedAmount() : 0;
}
int SkinGroupList::GetGroupItemAmount(GroupType groupType) const {
    SkinGroup* page = GetGroup(groupType);
    return page ? page->GetTotalItemAmount() : 0;
}
