// The garage in the game scene: tiles with 3D previews and silhouettes, the random unlock and its
// price ladder, the movie button, the page-specific controls, wearing a skin on the live stage, the
// garage button and the level-clear invitation.
#include <algorithm>

#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/GameSetup.h"
#include "game/reward/BoxUI.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/ChestKeyUI.h"
#include "game/rope/Ball.h"
#include "game/rope/BallModel.h"
#include "game/skin/GaragePanel.h"
#include "game/skin/PinSkinDataManager.h"
#include "game/skin/ShopSkin.h"
#include "game/skin/SkinButton.h"
#include "game/skin/SkinDataManager.h"
#include "game/skin/SkinGroupControl.h"
#include "game/skin/TransSkinButton.h"
#include "game/skin/UnlockRandomButton.h"
#include "game/stage/Stage.h"
#include "game/stage/TargetModel.h"
#include "game/stage/Target3d.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RawImage.h"
#include "sdk/storage/SecurePrefs.h"
#include "ui/parts/TextParts.h"

namespace {

using Vornik::MoneyManager;

// Drives the garage through the loaded game scene, from taps on its buttons and tiles to the
// wallet, the skin managers and the live stage. A test calls Start first and then, where it needs
// the panel, OpenGarage; the accessors look the panel up in the current scene, so they keep
// working after a reload while object pointers taken earlier do not. The roulette and the box's
// turn advance as Frames runs, so their results are read only after enough frames. Outcomes are
// checked in the managers, the traced events and the scene objects.
class GarageTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    // The game scene at `level` with `coins` in the wallet.
    void Start(int level = 1, int coins = 0) {
        // Stored before the load, because the scene opens on the stored level. Levels count from
        // zero, so the default of 1 is the second level.
        Vornik::LevelManager::StoreLevel(level);
        engine().LoadSceneNow("game");
        Frames(2);
        // Earn adds to the balance, so `coins` equals the balance only when the wallet starts
        // empty.
        if (coins) MoneyManager::Instance()->Earn(coins);
    }
    // The scene again over the same store (as after a level), optionally at another level.
    void ReloadSceneKeepingStore(int level = -1) {
        // Zero is a real level, the first, so a negative number stands for keeping the stored one.
        if (level >= 0) Vornik::LevelManager::StoreLevel(level);
        engine().LoadSceneNow("game");
        Frames(2);
    }
    void OpenGarage() {
        Vornik::PanelSwitcher::Instance()->SwitchEvent(Vornik::PanelType::Shop);
        Frames(2);
    }
    // Searches inactive objects too, so the panel is found while closed. The result is
    // dereferenced, so the game scene must be loaded first.
    GaragePanel& garage() { return *scene().FindObjectOfType<GaragePanel>(true); }
    SkinGroupList& pages() { return *garage().skinGroupControl->skinGroupList; }
    SkinGroup& page(GroupType type) { return *pages().GetGroup(type); }
    UnlockRandomButton& random() { return *garage().unlockRandomButton; }
    std::int64_t Balance() { return MoneyManager::Instance()->Balance(); }
    // Runs the roulette to its end.
    void RunRoulette() {
        // The cap of 400 frames turns a roulette that never ends into a failed assertion instead
        // of a hang.
        for (int i = 0; i < 400 && pages().IsRandomUnlocking(); ++i) Frames(1);
        ASSERT_FALSE(pages().IsRandomUnlocking());
    }
    // Compares red, green and blue of every material and leaves alpha out. A skin without
    // renderers gives false, so an empty preview cannot pass for a silhouette.
    static bool AllBlack(ShopSkin& skin) {
        for (auto& r : skin.Renderers())
            for (platform::Material* m : r->materials())
                if (glm::vec3(m->color()) != glm::vec3(0.0f)) return false;
        return !skin.Renderers().empty();
    }
    static std::string BallLook(platform::SceneObject* root) {
        auto* ball = root->GetComponentInChildren<Ball>(true);
        auto* model = ball ? ball->ballModel.get() : nullptr;
        auto* renderer = model ? model->gameObject()->GetComponent<platform::MeshRenderer>() : nullptr;
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name : "";
    }
};

TEST_F(GarageTest, EveryTileShowsItsSkinAndALockedOneIsASilhouetteThatIgnoresClicks) {
    Start();
    OpenGarage();
    SkinGroup& balls = page(GroupType::Skin);
    ASSERT_EQ(balls.GetTotalItemAmount(), 10);
    CarItem* worn = balls.GetCarItem(0);
    CarItem* locked = balls.GetCarItem(3);  // "Beach", a textured skin
    ASSERT_TRUE(worn->Preview());
    ASSERT_TRUE(locked->Preview());
    EXPECT_FALSE(AllBlack(*worn->Preview()));
    EXPECT_TRUE(AllBlack(*locked->Preview()));
    // Previews are drawn by the page's own camera into its texture, never by the stage camera.
    int previewLayer = platform::Layers::NameToLayer("UIObj");
    EXPECT_EQ(worn->Preview()->gameObject()->layer(), previewLayer);
    EXPECT_TRUE(balls.StudioCamera()->Sees(previewLayer));
    EXPECT_FALSE(platform::Camera::main()->Sees(previewLayer));
    EXPECT_EQ(balls.StudioCamera()->targetTexture.get(), balls.PreviewTexture().get());

    // A tap on a locked tile must neither select it nor change the worn look, which stays at the
    // default.
    locked->OnClick();
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_EQ(*SkinDataManager::Instance()->CurrentSkinData, SkinData(GroupType::Skin, 0, 0));

    ASSERT_TRUE(locked->Unlock());
    EXPECT_FALSE(AllBlack(*locked->Preview()));
    // Losing the black is not enough for a textured skin: its texture must be back on the material
    // too.
    EXPECT_NE(locked->Preview()->Renderers().front()->material()->mainTexture(), nullptr);
    EXPECT_FALSE(locked->Unlock());
    // A colour skin gets its colours back.
    CarItem* pearl = balls.GetCarItem(1);
    ASSERT_TRUE(pearl->Unlock());
    EXPECT_FALSE(AllBlack(*pearl->Preview()));
}

TEST_F(GarageTest, RandomUnlocksCostARisingPriceKeptAcrossLaunchesAndWearTheWonSkin) {
    // The six unlocks below cost 200 + 500 + 700 + 1000 + 1300 + 1300 = 5000 coins, so the wallet
    // never limits them.
    Start(1, 10000);
    OpenGarage();
    std::vector<int> prices;
    for (int k = 0; k < 6; ++k) {
        prices.push_back(random().CurrentPrice());
        EXPECT_EQ(garage().unlockRandomButton->priceText->CurrentText(), std::to_string(prices.back()));
        std::int64_t before = Balance();
        // Cleared each round, so that the random_unlock event found below is this round's and not
        // the first round's.
        trace_.clear();
        garage().OnTapRandomUnlock();
        // The price is taken at the tap, before the roulette has picked a skin.
        EXPECT_EQ(Balance(), before - prices.back());
        garage().OnTapRandomUnlock();  // a tap during the roulette pays nothing
        EXPECT_EQ(Balance(), before - prices.back());
        RunRoulette();
        auto lines = Events("skin");
        auto won = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l["action"] == "random_unlock"; });
        ASSERT_NE(won, lines.end());
        // The event's id names the skin won, which is put on at once in its first colour.
        EXPECT_EQ(*SkinDataManager::Instance()->CurrentSkinData,
                  SkinData(GroupType::Skin, (*won)["id"].get<int>(), 0));
    }
    // The price stops rising at the fifth unlock; the sixth costs 1300 again.
    EXPECT_EQ(prices, (std::vector<int>{200, 500, 700, 1000, 1300, 1300}));
    // Six skins won and the default one make seven.
    EXPECT_EQ(page(GroupType::Skin).GetTotalUnlockedAmount(), 7);
    ReloadSceneKeepingStore();
    OpenGarage();
    // The use count is stored and the price follows from it, so a reload goes on at 1300 and does
    // not fall back to 200.
    EXPECT_EQ(random().CurrentPrice(), 1300);
    EXPECT_EQ(random().UseCount(), 6);
    // The pin pages show the same price.
    pages().JumpToPage(2);
    EXPECT_EQ(garage().unlockRandomButton->priceText->CurrentText(), "1300");
}

TEST_F(GarageTest, TheRouletteVisitsShuffledTilesAndUnlocksTheOneAtStepsModLocked) {
    Start(1, 100000);
    OpenGarage();
    // Three locked tiles left on the first page.
    SkinGroup& balls = page(GroupType::Skin);
    // Unlocks ids 1 to 6; with the default skin 0 that is seven of ten, which leaves 7, 8 and 9
    // locked.
    for (int id = 1; id < 7; ++id) balls.GetCarItem(id)->Unlock();
    bool saw19 = false;
    for (unsigned seed = 0; seed < 40 && !saw19; ++seed) {
        pages().random.seed(seed);
        // Two generators with the same seed draw the same numbers, so the probe foretells the step
        // count without using up the roulette's own draw. This holds only while the roulette draws
        // its steps first and from the same range, 18 to 20. Seeds that give 18 or 20 are passed
        // over before any tap, so the roulette runs at most once.
        std::mt19937 probe(seed);
        if (std::uniform_int_distribution<int>(18, 20)(probe) != 19) continue;
        saw19 = true;
        std::vector<CarItem*> highlighted;
        garage().OnTapRandomUnlock();
        for (int i = 0; i < 400 && pages().IsRandomUnlocking(); ++i) {
            Frames(1);
            // A tile stays selected for several frames, so it is noted only when it differs from
            // the last one noted. The list then holds one entry per step.
            for (auto& item : balls.carItemList)
                if (item->IsSelected() && (highlighted.empty() || highlighted.back() != item.get()))
                    highlighted.push_back(item.get());
        }
        EXPECT_EQ(balls.lastSteps, 19);
        ASSERT_EQ(balls.lastOrder.size(), 3u);
        // 19 % 3 is 1, so the winner is the second tile of the last shuffled order.
        CarItem* winner = balls.lastOrder[19 % 3];
        EXPECT_TRUE(winner->IsUnlocked());
        EXPECT_EQ(balls.GetTotalUnlockedAmount(), 8);
        // Every run of three highlights is a full shuffled round over the locked tiles.
        ASSERT_GE(highlighted.size(), 18u);
        // The first 18 highlights make six full rounds of three. What comes after them is only
        // part of a round and is left out.
        for (size_t r = 0; r + 3 <= 18; r += 3) {
            std::vector<CarItem*> round(highlighted.begin() + r, highlighted.begin() + r + 3);
            // std::unique drops only neighbouring duplicates, so the pointers are sorted first; it
            // returns the end only when all three tiles differ.
            std::sort(round.begin(), round.end());
            EXPECT_EQ(std::unique(round.begin(), round.end()), round.end());
        }
    }
    // Without this the test would pass having checked nothing, should none of the 40 seeds give
    // 19.
    EXPECT_TRUE(saw19);
}

TEST_F(GarageTest, TheMovieButtonPays200CoinsPerVideoAndRefreshesTheUnlockButton) {
    Start(1, 100);
    OpenGarage();
    // 100 coins are short of the first price of 200, so the button is refused and its guard image
    // lies over it.
    EXPECT_FALSE(random().CanUse());
    EXPECT_TRUE(random().guardImage->image()->enabled());
    StartVideos();
    garage().OnTapMovie();
    FinishVideo(true);
    // 100 + 200 = 300, which now covers the price of 200, so the guard image goes without the page
    // being opened again.
    EXPECT_EQ(Balance(), 300);
    EXPECT_TRUE(random().CanUse());
    EXPECT_FALSE(random().guardImage->image()->enabled());
    // The next video is not loaded yet: the error pays nothing.
    garage().OnTapMovie();
    Frames(1);
    EXPECT_EQ(Balance(), 300);
}

TEST_F(GarageTest, EachKindOfPageShowsItsOwnControls) {
    Start();
    OpenGarage();
    // Asks for activeInHierarchy, so a control under a hidden parent counts as hidden even if its
    // own flag is on.
    auto shown = [](Vornik::UiParts* p) { return p->gameObject()->activeInHierarchy(); };
    struct Case {
        int pageIndex;
        bool buttons, keys, box;
    };
    // The pin pages 2 and 3 come before the ball pages 1 and 0, so the buttons have to be brought
    // back after being hidden, not merely left showing.
    for (const Case& c : {Case{2, false, true, false}, Case{3, false, false, true}, Case{1, true, false, false},
                          Case{0, true, false, false}}) {
        SCOPED_TRACE(c.pageIndex);
        pages().JumpToPage(c.pageIndex);
        EXPECT_EQ(shown(garage().unlockRandomButton.get()), c.buttons);
        EXPECT_EQ(shown(garage().movieButton.get()), c.buttons);
        EXPECT_EQ(shown(garage().chestKeyUI.get()), c.keys);
        EXPECT_EQ(shown(garage().boxUI.get()), c.box);
    }
}

TEST_F(GarageTest, ThePinPageShowsTheStoredKeysAndThePin2PageTurnsTheLuckyBox) {
    Start();
    OpenGarage();
    // A key stored after the garage was made (a level-clear screen) shows when the page comes.
    ChestKeyManager::Instance()->SaveCurrentKeyCount(2);
    pages().JumpToPage(2);
    ChestKeyUI& keys = *garage().chestKeyUI;
    // The keys are shown and hidden by this group's alpha: 1 on the Pin page and 0 on the next.
    auto* alpha = keys.gameObject()->GetComponent<platform::ui::CanvasGroup>();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->alpha, 1.0f);
    ASSERT_EQ(keys.keyList->keyIconList.size(), 3u);
    EXPECT_EQ(keys.keyList->KeyCount(), 2);
    // Icons light up from the left: with two keys stored, 0 and 1 are on and 2 is off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keys.keyList->keyIconList[static_cast<size_t>(i)]->IsEnable(), i < 2) << i;

    pages().JumpToPage(3);
    EXPECT_EQ(alpha->alpha, 0.0f);
    BoxUI& box = *garage().boxUI;
    ASSERT_TRUE(box.boxObj);
    EXPECT_TRUE(box.boxObj->gameObject()->activeInHierarchy());
    auto* view = box.boxView->gameObject()->GetComponent<platform::ui::RawImage>();
    ASSERT_TRUE(view && view->renderTexture);
    Frames(40);  // the half turn takes 0.5 s
    glm::quat halfTurn = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared; 1 means the box faces exactly half a turn round.
    EXPECT_NEAR(std::abs(glm::dot(box.boxObj->transform().localRotation(), halfTurn)), 1.0f, 1e-3f);
    pages().JumpToPage(0);
    EXPECT_FALSE(box.boxObj->gameObject()->activeInHierarchy());
}

TEST_F(GarageTest, WearingAPinTileReSkinsTheLiveStageAndTheWornOneChangesNothing) {
    Start();
    OpenGarage();
    Stage* stage = ThisStageManager::Get()->CurrentStage();
    // Gathers the model objects by address, inactive ones included, so equal lists mean that no
    // pin model was made anew.
    auto models = [&] {
        std::vector<platform::SceneObject*> out;
        for (TargetModel* m : stage->gameObject()->GetComponentsInChildren<TargetModel>(true)) out.push_back(m->ModelTrans());
        return out;
    };
    auto before = models();
    CarItem* worn = page(GroupType::Pin).GetCarItem(0);
    worn->OnClick();
    Frames(1);
    EXPECT_EQ(models(), before);
    // Tapping the worn tile must not log a wear event either.
    EXPECT_TRUE(Events("skin").empty());

    CarItem* candle = page(GroupType::Pin2).GetCarItem(1);
    // Unlocked first, because a locked tile ignores the tap.
    ASSERT_TRUE(candle->Unlock());
    candle->OnClick();
    Frames(1);
    EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData, SkinData(GroupType::Pin2, 1, 0));
    for (TargetModel* m : stage->gameObject()->GetComponentsInChildren<TargetModel>(true)) {
        // Stops before the null model would be dereferenced on the next line.
        ASSERT_TRUE(m->ModelTrans());
        EXPECT_TRUE(m->ModelTrans()->GetComponent<ShopPin>());
    }
    // The old addresses are only compared, never followed, since the objects behind them may be
    // gone after the change of skin.
    EXPECT_NE(models(), before);
    EXPECT_EQ(Events("skin").back()["action"], "wear");
    EXPECT_EQ(Events("skin").back()["kind"], "pin");
}

TEST_F(GarageTest, TheGarageButtonIsAbsentOnTheFirstLevelAndCountsUnlockedSkins) {
    Start(0);
    auto* button = scene().FindObjectOfType<SkinButton>(true);
    // The search has to include inactive objects, because on this level the button exists but is
    // switched off.
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    ReloadSceneKeepingStore(1);
    // The reload built new scene objects, so the button is looked up again.
    button = scene().FindObjectOfType<SkinButton>(true);
    ASSERT_TRUE(button->gameObject()->activeSelf());
    // This test has unlocked nothing, so the 2 counts skins that are unlocked from the start.
    EXPECT_EQ(button->rateText->CurrentText(), "2 / 30");
    button->OnClick();
    Frames(1);
    EXPECT_TRUE(Vornik::PanelSwitcher::Instance()->GetPanel(Vornik::PanelType::Shop)->IsActive());
}

TEST_F(GarageTest, TheLevelClearInvitationShowsOnlyWhileARandomUnlockIsAffordable) {
    Start(1, 150);
    auto* invite = scene().FindObjectOfType<TransSkinButton>(true);
    ASSERT_TRUE(invite);
    // 150 coins do not reach the first price of 200; the 60 added next bring the amount to 210.
    EXPECT_FALSE(invite->CanActivate());
    MoneyManager::Instance()->EarnOnView(60);  // the payout counting up
    EXPECT_TRUE(invite->CanActivate());
    // With every ball skin unlocked it never shows.
    for (GroupType type : {GroupType::Skin, GroupType::Skin2})
        for (const SkinInfo& info : SkinDataManager::Instance()->GetTable(type)->skinList)
            SkinDataManager::Instance()->Unlock(type, info.name);
    ReloadSceneKeepingStore(1);
    // 1000 coins are well above the first price, so the refusal comes from having no ball skin
    // left to win and not from lack of money.
    MoneyManager::Instance()->Earn(1000);
    EXPECT_FALSE(scene().FindObjectOfType<TransSkinButton>(true)->CanActivate());
}

}  // namespace
