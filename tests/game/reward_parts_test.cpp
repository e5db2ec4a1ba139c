// The parts of the reward screens on their own: the chest-key row, the turning glow and the
// more-coins button.
#include <stdlib.h>

#include <filesystem>

#include "game/reward/BackGlow.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/KeyList.h"
#include "game/reward/MoreCoinButton.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/SecurePrefs.h"
#include "ui/OverlayFixture.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a data folder of its own, so keys stored by one test can't turn up in the
// next.
class RewardPartsTest : public OverlayTest {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's inside this buffer, so the string must be writable and is
        // read as the real path only afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "pincut-reward-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        // The folder is set before the base SetUp, so whatever that loads or stores already goes
        // to the temporary folder.
        platform::DataFolder::SetPath(dataDir);
        OverlayTest::SetUp();
    }
    void TearDown() override {
        OverlayTest::TearDown();
        // Flushing comes before the path is cleared, so pending values are written while the
        // temporary folder is still the target; only then can it be deleted.
        platform::PreferenceStore::Current().Flush();
        platform::DataFolder::SetPath({});
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    // A row of three key slots.
    KeyList* Keys() {
        auto* list = ImageElement<KeyList>("Keys");
        for (int i = 0; i < 3; ++i)
            list->keyIconList.emplace_back(ImageElement<KeyIcon>(
                "Key" + std::to_string(i), list->gameObject(), {100.0f * i, 0}, {80, 80}));
        return list;
    }
    static std::vector<bool> Lit(KeyList* list) {
        std::vector<bool> lit;
        for (auto& icon : list->keyIconList) lit.push_back(icon->IsEnable());
        return lit;
    }
    std::string dataDir;
};

TEST_F(RewardPartsTest, TheKeyRowShowsTheStoredKeysAndStoresEveryKeyHandedOver) {
    // The count is stored before Prepare, because Prepare takes the row's starting count from the
    // store.
    Mabble::SecurePrefs::SaveEncryptedInt(ChestKeyManager::ChestKeyCountKey, 1);
    KeyList* keys = Keys();
    keys->Prepare();
    EXPECT_EQ(keys->KeyCount(), 1);
    EXPECT_EQ(Lit(keys), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(keys->keyIconList[1]->CurrentColor().a, 0.6f);
    keys->Increase(0);
    EXPECT_EQ(keys->KeyCount(), 1);
    // 1 + 5 would be 6; the row stops at its three slots, and the same capped number reaches the
    // store.
    keys->Increase(5);  // never more than three
    EXPECT_EQ(keys->KeyCount(), 3);
    EXPECT_EQ(Lit(keys), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Mabble::SecurePrefs::LoadEncryptedInt(ChestKeyManager::ChestKeyCountKey, -1), 3);
    // The squash of a new key ends at its own size.
    Frames(60);
    EXPECT_NEAR(keys->keyIconList[2]->LocalScale().x, 1.0f, 1e-4f);
    // Using a key dims the last one; the store is left to the chest room.
    keys->Use();
    EXPECT_EQ(keys->KeyCount(), 2);
    EXPECT_EQ(Lit(keys), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), 3);
    // Three uses with two keys left: the count goes 2, 1, 0 and stays at 0 instead of turning
    // negative.
    keys->Use();
    keys->Use();
    keys->Use();
    EXPECT_EQ(keys->KeyCount(), 0);
}

TEST_F(RewardPartsTest, TheGlowTurnsBackwardsAtItsSpeedOnlyWhileShown) {
    auto* glow = ImageElement<BackGlow>("Glow");
    glow->speed = 60;
    glow->Show();
    Frames(30);  // half a second
    // 60 degrees a second for half a second gives 30, negative because it turns backwards. One
    // frame is a degree, so the tolerance allows for a frame and a half.
    float z = glm::degrees(glm::eulerAngles(glow->transform().localRotation()).z);
    EXPECT_NEAR(z, -30.0f, 1.5f);
    glow->Hide();
    EXPECT_FALSE(glow->image()->enabled());
    // Compared exactly, since a hidden glow must not turn at all.
    glm::quat still = glow->transform().localRotation();
    Frames(30);
    EXPECT_EQ(glow->transform().localRotation(), still);
}

TEST_F(RewardPartsTest, TheMoreCoinsButtonShowsItsPriceAndPulsesUntilItIsDeactivated) {
    auto* button = ImageElement<MoreCoinButton>("MoreCoins");
    button->priceText = TextElement<Vornik::TextParts>("Price", button->gameObject());
    button->ShowButton(120);
    EXPECT_EQ(button->MyPrice(), 120);
    EXPECT_EQ(button->priceText->CurrentText(), "120");
    Frames(2);  // the first pulse starts after one frame
    EXPECT_GT(button->LocalScale().x, 1.0f);
    Frames(60);
    button->Deactivate();
    // Activated again and set to size one, so a pulse that outlived Deactivate would show up as a
    // changed scale within the 200 frames.
    button->Activate();
    button->ChangeScale(glm::vec3(1.0f));
    Frames(200);
    EXPECT_EQ(button->LocalScale().x, 1.0f);
}

}  // namespace
