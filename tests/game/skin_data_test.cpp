// Ball and pin skin state: first-run records, unlock flags, the worn look across launches, colour
// records that grow with the catalogue, and the random pick of a locked pin skin.
#include <gtest/gtest.h>

#include "framework/ManagerFixture.h"
#include "game/skin/PinSkinDataManager.h"
#include "game/skin/SkinDataManager.h"
#include "platform/core/Resources.h"
#include "sdk/storage/InGameItemLogger.h"
#include "sdk/storage/SecurePrefs.h"

using Mabble::SecurePrefs;

namespace {

// Runs the ball and pin skin managers over the shipped tables and the encrypted store, without the
// game scene. A test seeds the store or leaves it empty, makes a manager through Ball or Pin,
// calls it, and reads the store back through Record and Worn, so that both the answer and what was
// saved are checked. A worn look has to be seeded before the manager is made, since the manager
// takes it up as it starts. Unlock events from the item logger gather in itemIds_.
class SkinDataTest : public ManagerTest {
  protected:
    void SetUp() override {
        ManagerTest::SetUp();
        items_ = Mabble::InGameItemLogger::Instance().onItemEvent.Add(
            [this](const Mabble::InGameItemEvent& e) { itemIds_.push_back(e.itemId); });
    }
    void TearDown() override {
        // The handler captures this fixture and the logger is shared, so it comes off before the
        // fixture goes; left on, a later event would write into a destroyed vector.
        Mabble::InGameItemLogger::Instance().onItemEvent.Remove(items_);
        ManagerTest::TearDown();
    }
    // The managers as the game scene makes them, over the shipped tables.
    SkinDataManager* Ball() {
        auto* obj = platform::CreateObject("SkinDataManager");
        // The object stays inactive until skinTableList is filled, so the manager does not start
        // up with an empty list.
        obj->SetActive(false);
        auto* m = obj->AddComponent<SkinDataManager>();
        m->skinTableList = {platform::Resources::Load<SkinTable>("skins/BallSkinTable.json"),
                            platform::Resources::Load<SkinTable>("skins/BallSkinTable2.json")};
        obj->SetActive(true);
        return SkinDataManager::Instance();
    }
    PinSkinDataManager* Pin() {
        auto* obj = platform::CreateObject("PinSkinDataManager");
        obj->SetActive(false);
        auto* m = obj->AddComponent<PinSkinDataManager>();
        m->skinTableList = {platform::Resources::Load<SkinTable>("skins/PinSkinTable.json"),
                            platform::Resources::Load<SkinTable>("skins/PinSkinTable2.json")};
        obj->SetActive(true);
        return PinSkinDataManager::Instance();
    }
    static std::optional<SkinSaveData> Record(const std::string& key) {
        return SkinSaveData::FromJson(SecurePrefs::LoadEncryptedString(key, ""));
    }
    // Decodes the stored look afresh on each call, so a test compares what was saved and not the
    // manager's own copy; null means nothing is stored.
    static std::unique_ptr<SkinData> Worn(const char* key) { return SecurePrefs::LoadEncryptedObject<SkinData>(key); }

    // The handle from Add, which Remove needs to find the same handler again.
    int items_ = 0;
    std::vector<std::string> itemIds_;
};

TEST_F(SkinDataTest, TheFirstRunStoresTheDefaultLookAndItsColourRecord) {
    SkinDataManager* ball = Ball();
    PinSkinDataManager* pin = Pin();
    ASSERT_TRUE(Worn("Skin"));
    // Nothing was called after making the managers, so starting up alone must have written these
    // records.
    EXPECT_EQ(*Worn("Skin"), SkinData(GroupType::Skin, 0, 0));
    ASSERT_TRUE(Worn("Pin"));
    EXPECT_EQ(*Worn("Pin"), SkinData(GroupType::Pin, 0, 0));
    // The shipped skin 0 is "DefaultBall", three colours, all counted as unlocked.
    auto ballRecord = Record("Skin_0");
    ASSERT_TRUE(ballRecord);
    EXPECT_EQ(ballRecord->unlockList, (std::vector<bool>{true, true, true}));
    auto pinRecord = Record("Pin_0");
    ASSERT_TRUE(pinRecord);
    EXPECT_EQ(pinRecord->unlockList, (std::vector<bool>{true}));
    EXPECT_EQ(ball->GetCurrentSkin().path(), "skins/ball/default_red.json");
    EXPECT_EQ(pin->GetCurrentSkin().path(), "skins/pin/default.json");
}

TEST_F(SkinDataTest, AFirstRunOnASkinNotDefaultUnlockedUnlocksOnlyItsFirstColour) {
    SkinData worn(GroupType::Skin, 1, 0);  // "Pearl", two colours
    // Stored first, so the manager finds a worn look that has no colour record yet and has to make
    // one for skin 1.
    SecurePrefs::SaveEncryptedObject("Skin", worn);
    Ball();
    auto record = Record("Skin_1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, false}));
}

TEST_F(SkinDataTest, DefaultSkinsAreUnlockedWithoutAFlagAndUnlockingThemStoresNothing) {
    SkinDataManager* ball = Ball();
    // A flag's key is the group's number, an underscore and the skin's name: 0 for Skin here, 2
    // for Skin2 in "2_Moon" below.
    EXPECT_TRUE(ball->IsUnlocked("0_DefaultBall", "DefaultBall"));
    EXPECT_FALSE(ball->Unlock(GroupType::Skin, "DefaultBall"));
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("0_DefaultBall"));
    EXPECT_TRUE(itemIds_.empty());

    EXPECT_FALSE(ball->IsUnlocked(GroupType::Skin2, "Moon"));
    EXPECT_TRUE(ball->Unlock(GroupType::Skin2, "Moon"));
    EXPECT_TRUE(SecurePrefs::LoadEncryptedBool("2_Moon", false));
    EXPECT_EQ(itemIds_, (std::vector<std::string>{"2_Moon"}));
    // Unlocking again reports false and raises no second event, so a caller can take true to mean
    // newly unlocked.
    EXPECT_FALSE(ball->Unlock(GroupType::Skin2, "Moon"));
    EXPECT_EQ(itemIds_.size(), 1u);
}

TEST_F(SkinDataTest, TheWornLookChangesOnlyWhenItDiffersAndIsKeptAcrossLaunches) {
    SkinDataManager* ball = Ball();
    // The first run already put on colour 0, so the same look counts as no change; colour 2
    // differs and is stored.
    EXPECT_FALSE(ball->UpdateCurrentSkin(SkinData(GroupType::Skin, 0, 0)));
    EXPECT_TRUE(ball->UpdateCurrentSkin(SkinData(GroupType::Skin, 0, 2)));
    RestartProcess();
    // The manager is made again because the old pointer belongs to the run before the restart.
    // Colour 2 can then only come from the store.
    ball = Ball();
    EXPECT_EQ(*ball->CurrentSkinData, SkinData(GroupType::Skin, 0, 2));
    EXPECT_EQ(ball->GetCurrentSkin().path(), "skins/ball/default_green.json");
}

TEST_F(SkinDataTest, AStoredColourRecordGrowsToTheColoursOfTheTable) {
    // "Ladybug" (skin 7) has two colours; a record from a catalogue with one grows, the new one locked.
    SecurePrefs::SaveEncryptedString("Skin_7", R"({"skinId":7,"unlockList":[true]})");
    SkinDataManager* ball = Ball();
    // Loading does more than read: it grows the list from one flag to two, saves the grown record
    // and makes it CurrentSkinSaveData.
    auto record = ball->LoadSkinSaveData(GroupType::Skin, 7, "0_Ladybug", "Ladybug");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, false}));
    EXPECT_EQ(Record("Skin_7")->unlockList, (std::vector<bool>{true, false}));
    EXPECT_EQ(ball->CurrentSkinSaveData->skinId, 7);
    // A record nobody stored is made fresh from the table and not stored.
    EXPECT_TRUE(ball->LoadSkinSaveData(GroupType::Skin2, 4, "2_Donut", "Donut"));
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("Skin_4"));
    EXPECT_FALSE(ball->LoadSkinSaveData(GroupType::Skin, 99, "0_None", "None"));
}

TEST_F(SkinDataTest, UnlockingAColourStoresItOnceAndGrowsTheRecordToReachIt) {
    SkinDataManager* ball = Ball();
    // Skin 5 has no record yet, so one is made with its first colour unlocked and colour 1 is then
    // added. The event id carries the skin and the colour, "NewColor_5_1".
    auto record = ball->UnlockNewColor(GroupType::Skin, 5, "Planet", 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, true}));
    EXPECT_EQ(itemIds_, (std::vector<std::string>{"NewColor_5_1"}));
    // Colour 1 was unlocked just now and colour 0 from the start, so neither call returns a record
    // or raises an event.
    EXPECT_FALSE(ball->UnlockNewColor(GroupType::Skin, 5, "Planet", 1));
    EXPECT_FALSE(ball->UnlockNewColor(GroupType::Skin, 5, "Planet", 0));
    EXPECT_EQ(itemIds_.size(), 1u);
    // A colour beyond the record's end extends it.
    record = ball->UnlockNewColor(GroupType::Skin, 5, "Planet", 3);
    ASSERT_TRUE(record);
    // Going from two flags to four fills the gap at index 2 with a locked one; only colour 3, the
    // one asked for, is unlocked.
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(ball->UnlockNewColor(GroupType::Skin, 42, "Nothing", 1));
}

TEST_F(SkinDataTest, AColourIdBeyondTheSkinsColoursWearsItsLastColour) {
    SkinData worn(GroupType::Skin2, 7, 9);  // "Crystal", two colours
    SecurePrefs::SaveEncryptedObject("Skin", worn);
    // Colour 9 is brought down to index 1, the last of the two.
    EXPECT_EQ(Ball()->GetCurrentSkin().path(), "skins/ball/crystal_ruby.json");
}

TEST_F(SkinDataTest, ALockedPinSkinIsPickedAtRandomAndNoneWhenAllAreUnlocked) {
    PinSkinDataManager* pin = Pin();
    const SkinTable& table = *pin->skinTableList[1];
    // Starts at 1 to leave skin 0 as the only locked one, which makes the random pick predictable.
    for (size_t i = 1; i < table.skinList.size(); ++i) pin->Unlock(GroupType::Pin2, table.skinList[i].name);
    // Twenty draws, because a pick that ignored the unlock flags could still hit skin 0 once by
    // luck.
    for (int k = 0; k < 20; ++k) {
        const SkinInfo* left = pin->GetNotUnlockSkin(1);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->name, table.skinList[0].name);
    }
    pin->Unlock(GroupType::Pin2, table.skinList[0].name);
    EXPECT_EQ(pin->GetNotUnlockSkin(1), nullptr);
    // The argument is an index into skinTableList, which holds two tables, so 5 is out of range
    // and gives null as well.
    EXPECT_EQ(pin->GetNotUnlockSkin(5), nullptr);
}

TEST_F(SkinDataTest, ADamagedWornLookRecordStartsAgainFromTheDefault) {
    // Text that does not parse is treated like a missing record, and the default is also written
    // back over it.
    SecurePrefs::SaveEncryptedString("Skin", "{not json");
    SkinDataManager* ball = Ball();
    EXPECT_EQ(*ball->CurrentSkinData, SkinData(GroupType::Skin, 0, 0));
    EXPECT_EQ(*Worn("Skin"), SkinData(GroupType::Skin, 0, 0));
}

}  // namespace
