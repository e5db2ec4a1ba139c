// The lucky box room and the chest room in the game scene: opening by video or declining, the won
// pin skin worn, the chest odds with the guaranteed prize, the 400-coin prize, the refill offer, and
// leaving with no keys and the coins banked.
#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/GameSetup.h"
#include "game/reward/BoxRoom.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/ChestRoomWindow.h"
#include "game/reward/LevelClearPanel.h"
#include "game/reward/LuckyBoxIcon.h"
#include "game/skin/PinSkinDataManager.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"

namespace {

using Vornik::MoneyManager;
using Vornik::PanelType;

// Loads the real game scene and enters the rooms through the panel switcher, as play does, then
// taps by calling the rooms' own handlers.
class RewardRoomTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    void Start(int level = 1) {
        // The level is stored first, so the scene finds it when it loads.
        Vornik::LevelManager::StoreLevel(level);
        engine().LoadSceneNow("game");
        Frames(2);
    }
    bool Shown(PanelType type) { return Vornik::PanelSwitcher::Instance()->GetPanel(type)->IsActive(); }
    // A missing part counts as not active, and so does one whose parent is hidden.
    static bool Active(Vornik::UiParts* p) { return p && p->gameObject()->activeInHierarchy(); }
    // Leaves the given table with no locked skin, which is how the tests reach the cases where no
    // skin is left to win. Unlocking doesn't change the skin being worn.
    void UnlockAll(int table) {
        auto* pin = PinSkinDataManager::Instance();
        const SkinTable& t = *pin->skinTableList[static_cast<size_t>(table)];
        for (const SkinInfo& info : t.skinList) pin->Unlock(t.groupType, info.name);
    }
    // The true argument lets the search find inactive objects too, so a room can be fetched before
    // its panel is shown.
    BoxRoom& box() { return *scene().FindObjectOfType<BoxRoom>(true); }
    ChestRoomWindow& chests() { return *scene().FindObjectOfType<ChestRoomWindow>(true); }
    LevelClearPanel& levelClear() {
        return *Vornik::PanelSwitcher::Instance()->GetPanel<LevelClearPanel>(PanelType::LevelClear);
    }
    void OpenBoxRoom() {
        Vornik::PanelSwitcher::Instance()->SwitchEvent(PanelType::BoxRoom);
        Frames(60 * 4);  // the box drops in and the buttons come
    }
    void OpenChestRoom(int keys) {
        // The keys must be in the store before the panel switches, because the room fills its key
        // row from there as it opens.
        ChestKeyManager::Instance()->SaveCurrentKeyCount(keys);
        Vornik::PanelSwitcher::Instance()->SwitchEvent(PanelType::ChestRoom);
        Frames(60 * 5);  // the shuffle show
    }
};

TEST_F(RewardRoomTest, OpeningTheLuckyBoxWearsALockedPin2SkinAndSkipsTheInterstitialDecliningDoesNot) {
    // Declining runs first, while the starting skin is still worn; opening then changes it. Each
    // pass reloads the scene and clears the trace, so the last lucky_box event belongs to that
    // pass.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "decline");
        trace_.clear();
        Start();
        // A copy, not a reference: the manager's current skin may change during the pass, and the
        // decline branch compares against the old value.
        const SkinData wornBefore = *PinSkinDataManager::Instance()->CurrentSkinData;
        OpenBoxRoom();
        ASSERT_TRUE(Active(box().openButton.get()));
        ASSERT_TRUE(Active(box().noThanksButton.get()));
        if (open) {
            StartVideos();
            box().OnTapOpenButton();
            FinishVideo(false);  // a closed video leaves the box closed
            EXPECT_FALSE(box().IsOpened());
            EXPECT_TRUE(Active(box().openButton.get()));
            EXPECT_TRUE(Active(box().noThanksButton.get()));
            // The closed video gave nothing, so a second one is awaited before the button is
            // tapped again.
            AwaitVideo();
            box().OnTapOpenButton();
            FinishVideo(true);
            Frames(60 * 6);
            ASSERT_TRUE(Active(box().okButton.get()));
            // The lid is off: confetti, and the glow turns large behind the prize.
            ASSERT_TRUE(box().Box()->confettiEffect);
            EXPECT_EQ(box().Box()->confettiEffect->PlayCount(), 1);
            ASSERT_TRUE(box().glow);
            EXPECT_TRUE(box().glow->IsShow());
            EXPECT_EQ(box().glow->Width(), 1000.0f);
            const SkinInfo* prize = box().Box()->Prize();
            ASSERT_TRUE(prize);
            // The unlock is looked up by the skin's name, while the worn skin and the event carry
            // its id.
            EXPECT_TRUE(PinSkinDataManager::Instance()->IsUnlocked(GroupType::Pin2, prize->name));
            EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData, SkinData(GroupType::Pin2, prize->id, 0));
            EXPECT_EQ(Events("lucky_box").back()["action"], "open");
            EXPECT_EQ(Events("lucky_box").back()["skin"], prize->id);
            box().OnTapOKButton();
        } else {
            box().OnTapNoThanksButton();
            EXPECT_EQ(Events("lucky_box").back()["action"], "decline");
            EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData, wornBefore);
        }
        Frames(1);
        EXPECT_TRUE(Shown(PanelType::LevelClear));
        EXPECT_FALSE(Shown(PanelType::BoxRoom));
        // Someone who watched the video to open the box isn't shown an interstitial on the level
        // clear panel; someone who declined is.
        EXPECT_EQ(levelClear().ShowInterstitial(), !open);
    }
}

TEST_F(RewardRoomTest, PickingUpTheLuckyBoxPopsItsIconOnThePlayScreen) {
    Start();
    auto* icon = scene().FindObjectOfType<LuckyBoxIcon>(true);
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->gameObject()->activeInHierarchy());
    icon->Activate();  // nothing picked up yet: it stays away
    EXPECT_FALSE(icon->gameObject()->activeInHierarchy());
    // Picking up the box shows the icon by itself, with no further Activate. The earlier Activate
    // had no effect because the stage held no box yet.
    ThisStageManager::Get()->GetLuckyBox();
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    Frames(5);
    // The pop is sampled twice: past 1.05 after five frames, and close to 1.2 after fifteen.
    EXPECT_GT(icon->transform().localScale().x, 1.05f);
    Frames(10);
    EXPECT_NEAR(icon->transform().localScale().x, 1.2f, 0.01f);
}

TEST_F(RewardRoomTest, WithEveryPin2SkinWonTheBoxOpensAndChangesNothing) {
    Start();
    // Table 1 holds the Pin2 skins, the group the lucky box draws from.
    UnlockAll(1);
    OpenBoxRoom();
    StartVideos();
    box().OnTapOpenButton();
    FinishVideo(true);
    Frames(60 * 6);
    EXPECT_TRUE(Active(box().okButton.get()));
    EXPECT_EQ(box().Box()->Prize(), nullptr);
    EXPECT_EQ(box().Box()->PrizeModel(), nullptr);
    // With no prize there is nothing to wear, so the starting skin stays on, and the event reports
    // -1 in place of a skin id.
    EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData, SkinData(GroupType::Pin, 0, 0));
    EXPECT_EQ(Events("lucky_box").back()["skin"], -1);
}

TEST_F(RewardRoomTest, TheGrandPrizeIsDrawnOnceAndTheNinthChestHoldsItWhenNotDrawnBefore) {
    Start();
    ChestRoomWindow& room = chests();
    // The argument is the number of chests already opened, so 8 asks for the ninth. This must be
    // the first draw: an earlier one could take the prize by chance.
    EXPECT_EQ(room.GetContents(8), ChestRoomWindow::PrizeContent);
    // k % 9 runs through every position over 200 times, including 8, so the guarantee is also
    // shown not to pay twice.
    for (int k = 0; k < 2000; ++k) EXPECT_NE(room.GetContents(k % 9), ChestRoomWindow::PrizeContent);
}

TEST_F(RewardRoomTest, ThreeKeysOpenThreeChestsThenAVideoRefillsAndLeavingBanksTheCoinsWithNoKeys) {
    Start();
    // Kept to show later that opening chests leaves the balance alone and that only leaving the
    // room adds the winnings.
    std::int64_t before = MoneyManager::Instance()->Balance();
    OpenChestRoom(3);
    EXPECT_EQ(Events("room").back()["room"], "chest");
    ChestRoomWindow& room = chests();
    ASSERT_TRUE(room.CurrentPrizeInfo());
    auto& items = room.chestGroup->itemList;
    ASSERT_EQ(items.size(), 9u);
    // Each tap spends one key, so these three use up the row and the fourth tap finds none.
    for (int i = 0; i < 3; ++i) room.OnTapChestItem(items[static_cast<size_t>(i)].get());
    room.OnTapChestItem(items[3].get());  // no key left: nothing
    EXPECT_FALSE(items[3]->Opened());
    EXPECT_TRUE(Active(room.movieButton.get()));
    EXPECT_TRUE(Active(room.noThanksButton.get()));
    EXPECT_FALSE(Active(room.okButton.get()));
    StartVideos();
    room.OnTapReviveChestKeyButton();
    FinishVideo(true);
    // The refill goes to the store as well as to the row on screen.
    EXPECT_EQ(room.keyList->KeyCount(), 3);
    EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), 3);
    // Three chests are open by now and each refill opens three more: 6 after the first round, 9
    // after the second. The key check ends a round once the row is empty, and the last round needs
    // no video.
    for (int round = 0; round < 2; ++round) {
        for (auto& item : items)
            if (!item->Opened() && room.keyList->KeyCount() > 0) room.OnTapChestItem(item.get());
        if (!room.chestGroup->IsOpenedAll()) {
            AwaitVideo();
            room.OnTapReviveChestKeyButton();
            FinishVideo(true);
        }
    }
    ASSERT_TRUE(room.chestGroup->IsOpenedAll());
    // Holds whatever the draws were, because the ninth chest pays the prize if the first eight
    // didn't.
    EXPECT_TRUE(room.GotPrize());
    EXPECT_TRUE(Active(room.okButton.get()));
    EXPECT_FALSE(Active(room.movieButton.get()));
    EXPECT_FALSE(Active(room.noThanksButton.get()));
    // The contents are random, so the expected total is summed from the events instead of being
    // fixed.
    int won = 0;
    for (auto& line : Events("chest_open")) won += line["coins"].get<int>();
    EXPECT_EQ(Events("chest_open").size(), 9u);
    // The prize pin is won and worn at once.
    EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData, SkinData(GroupType::Pin, room.CurrentPrizeInfo()->id, 0));
    EXPECT_EQ(MoneyManager::Instance()->Balance(), before);  // pending until the room is left
    room.OnTapOkButton();
    // Leaving clears the stored keys, even if a refill had just set them to three.
    EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), 0);
    EXPECT_EQ(MoneyManager::Instance()->Balance(), before + won);
    Frames(30);
    // One load from Start and one from leaving the room, which loads a scene again.
    EXPECT_EQ(Events("scene_loaded").size(), 2u);
}

TEST_F(RewardRoomTest, WithTheFirstPinTableWonThePrizeIsFourHundredCoins) {
    Start();
    // Table 0 holds the Pin skins, from which the chest room picks its prize. With all of them won
    // there is no prize skin, and the room shows the coin prize instead.
    UnlockAll(0);
    OpenChestRoom(3);
    ChestRoomWindow& room = chests();
    EXPECT_EQ(room.CurrentPrizeInfo(), nullptr);
    EXPECT_EQ(room.prizeItem->coinPrizeCanvasGroup->alpha, 1.0f);
    // Eight chests opened without the prize: the ninth pays it.
    auto& items = room.chestGroup->itemList;
    int opened = 0;
    for (auto& item : items) {
        // Keys are handed straight to the row instead of through a video. It runs empty before the
        // fourth and the seventh chest.
        if (room.keyList->KeyCount() == 0) room.keyList->Increase(3);
        room.OnTapChestItem(item.get());
        ++opened;
    }
    ASSERT_EQ(opened, 9);
    // All the events are searched, not just the last, since the prize may be drawn before the
    // ninth chest.
    bool paid400 = false;
    for (auto& line : Events("chest_open"))
        if (line["prize"].get<bool>()) paid400 = line["coins"] == 400;
    EXPECT_TRUE(paid400);
}

}  // namespace
