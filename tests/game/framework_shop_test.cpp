// The framework's own skin shop over the shipped shop tables: purchases paid from the wallet or
// refused with "Not enough star.", bought items kept and selected, and items an achievement
// unlocked while the shop was closed announced on the next layout.
#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/shop/PurchaseDialog.h"
#include "framework/shop/ShopManager.h"
#include "game/GameSetup.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/storage/SecurePrefs.h"

namespace {

using namespace Vornik;

class FrameworkShopTest : public StageTest {
  protected:
    // The base fixture is set up first, since Install works on the engine it provides.
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    // The game scene, then the shop placed in it as a designer would: two pages and their dialogs.
    void Start(int coins) {
        // MoneyManager is reached through its instance, so the scene is loaded and run for two
        // frames before coins are earned. With zero coins Earn is not called at all.
        engine().LoadSceneNow("game");
        Frames(2);
        if (coins) MoneyManager::Instance()->Earn(coins);
        platform::SceneObject* root = platform::CreateObject("Shop");
        // The root stays inactive while pages, dialogs and the manager are put together, and is
        // switched on only when the fields are filled in. Activating it earlier would let
        // components start with tables and dialogs still unset.
        root->SetActive(false);
        // Builds a dialog of the type its second argument points to. That pointer is only a tag
        // for deducing D and is never dereferenced, which is why the callers pass a cast null.
        auto dialog = [&](const char* name, auto* type) {
            using D = std::remove_pointer_t<decltype(type)>;
            platform::SceneObject* obj = platform::CreateObject(name);
            obj->transform().SetParent(&root->transform(), false);
            obj->AddComponent<platform::ui::RectTransform>();
            platform::SceneObject* text = platform::CreateObject("Message");
            text->transform().SetParent(&obj->transform(), false);
            text->AddComponent<platform::ui::RectTransform>();
            text->AddComponent<platform::ui::Text>();
            auto* parts = text->AddComponent<TextParts>();
            auto* d = obj->AddComponent<D>();
            // The message lives on a child object, so the dialog has to be given its text parts
            // explicitly; the tests read the wording back through this field.
            d->messageText = parts;
            return d;
        };
        Dialog* warning = dialog("Warning", static_cast<Dialog*>(nullptr));
        PurchaseDialog* purchase = dialog("Purchase", static_cast<PurchaseDialog*>(nullptr));
        for (auto [type, table] : {std::pair{ShopType::Skin, "shop/ShopTable_Skin.json"},
                                   std::pair{ShopType::Skin2, "shop/ShopTable_Skin2.json"}}) {
            platform::SceneObject* page = platform::CreateObject(ShopTypeName(type));
            page->transform().SetParent(&root->transform(), false);
            page->AddComponent<platform::ui::RectTransform>();
            auto* shop = page->AddComponent<Shop>();
            // Type, table and item template are all set while the root is still inactive, one page
            // for each shop type.
            shop->shopType = type;
            shop->shopTable = platform::Resources::Load<ShopTable>(table);
            shop->itemSapwner = platform::Resources::Load<platform::Template>("templates/ui/shop_item.json");
        }
        auto* manager = root->AddComponent<ShopManager>();
        manager->warningDialog = warning;
        manager->purchaseDialog = purchase;
        root->SetActive(true);
        Frames(1);
    }
    ShopManager& manager() { return *ShopManager::Instance(); }
    // Follows whichever page is being viewed, so after a SwitchShop the same call gives the other
    // page's shop.
    Shop& shop() { return *manager().CurrentViewingShop(); }
    std::string Warning() { return manager().warningDialog->messageText->CurrentText(); }
    std::int64_t Balance() { return MoneyManager::Instance()->Balance(); }
};

// Tapping the item only opens the question; the price is enforced when the purchase is confirmed.
// With 200 coins against a price of 300 the confirmation must leave the balance, the item and the
// stored keys as they were.
TEST_F(FrameworkShopTest, BuyingWithTooFewCoinsShowsNotEnoughStarAndChangesNothing) {
    Start(200);
    SkinItem* blue = shop().GetItem(1);  // 300 coins
    ASSERT_TRUE(blue);
    blue->OnClicked();
    EXPECT_FALSE(manager().CanPurchase());
    EXPECT_EQ(manager().purchaseDialog->messageText->CurrentText(), "Do you want to\nbuy new skin?");
    manager().OnTapPurchase();
    EXPECT_EQ(Warning(), "Not enough star.");
    EXPECT_EQ(Balance(), 200);
    EXPECT_FALSE(blue->IsUnlocked());
    // Looks for the key itself rather than its value, so even a stored false would count as a
    // change.
    EXPECT_FALSE(Mabble::SecurePrefs::HasEncryptedKey("0_Blue"));
    // The question's text is switched off after the refusal, leaving the warning as the message to
    // read.
    EXPECT_FALSE(manager().purchaseDialog->messageText->text()->enabled());
}

TEST_F(FrameworkShopTest, ABoughtItemIsStoredSelectedAndCounted) {
    Start(1000);
    // Counted before buying, so the later check is for exactly one more and does not depend on how
    // many items start out unlocked.
    int before = shop().GetUnlockedAmount();
    EXPECT_EQ(shop().GetVisibleAmount(), 6);  // the hidden entry is not counted
    SkinItem* green = shop().GetItem(2);  // 500 coins
    green->OnClicked();
    EXPECT_TRUE(manager().CanPurchase());
    manager().OnTapPurchase();
    // 1000 coins less the price of 500.
    EXPECT_EQ(Balance(), 500);
    EXPECT_TRUE(green->IsUnlocked());
    // The default passed is false, so a true result can come only from a value the purchase
    // stored.
    EXPECT_TRUE(Mabble::SecurePrefs::LoadEncryptedBool("0_Green", false));
    // Buying also selects: the test never taps the item again after paying.
    EXPECT_EQ(shop().CurrentSelectItem.get(), green);
    EXPECT_EQ(shop().GetUnlockedAmount(), before + 1);
    EXPECT_EQ(Events("analytics").back()["params"]["item_name"], "0_Green");
    EXPECT_EQ(Events("analytics").back()["params"]["shop_type"], "skin");
    // The default item needs no purchase; the other page is its own.
    EXPECT_TRUE(shop().GetItem(0)->IsUnlocked());
    // SwitchShop returns true when the page changes and false when the requested page is already
    // the one in view.
    EXPECT_TRUE(manager().SwitchShop(ShopType::Skin2));
    EXPECT_FALSE(manager().SwitchShop(ShopType::Skin2));
    EXPECT_EQ(manager().CurrentViewingShop()->shopType, ShopType::Skin2);
}

// Progress is written before Start so that the shop finds it when it is first laid out. Ten of ten
// levels unlocks the moon item, while 40 of a hundred pins leaves the disco item locked.
TEST_F(FrameworkShopTest, AnItemWhoseAchievementCompletedWhileClosedIsUnlockedAndAnnounced) {
    // Ten levels cleared before this launch; a hundred pins not yet.
    Mabble::SecurePrefs::SaveEncryptedInt("Achievement_ClearTenLevels", 10);
    Mabble::SecurePrefs::SaveEncryptedInt("Achievement_KnockHundredPins", 40);
    Start(0);
    SkinItem* moon = shop().GetItem(4);
    SkinItem* disco = shop().GetItem(5);
    EXPECT_TRUE(moon->IsUnlocked());
    EXPECT_FALSE(disco->IsUnlocked());
    // The unlocked item is remembered when the shop is laid out, but the notice panel is checked
    // only after ShowNewUnlockedItem is called.
    EXPECT_EQ(manager().NewUnlockedAchievementItem.get(), moon);
    manager().ShowNewUnlockedItem();
    EXPECT_TRUE(PanelSwitcher::Instance()->GetPanel(PanelType::NewSkinNotify)->IsActive());
    // The locked achievement item explains itself instead of asking for coins.
    disco->OnClicked();
    EXPECT_EQ(manager().purchaseDialog->messageText->CurrentText(), "Knock down a hundred pins");
    // Confirming the dialog must not get round the achievement: the item stays locked.
    manager().OnTapPurchase();
    EXPECT_FALSE(disco->IsUnlocked());
}

}  // namespace
