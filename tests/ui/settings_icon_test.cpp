// The title's settings menu: the gear opens and closes the toggles, which start on and store
// what the player sets.
#include <gtest/gtest.h>

#include "framework/core/Config.h"
#include "platform/core/Resources.h"
#include "sdk/device/VibrationManager.h"
#include "sdk/storage/SecurePrefs.h"
#include "support/PrefsFolder.h"
#include "support/TraceEvents.h"
#include "ui/OverlayFixture.h"
#include "ui/settings/SettingIcon.h"
#include "ui/settings/ToggleIcon.h"

using namespace platform;

namespace {

class SettingsIconTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A manager left over from an earlier test would carry its Enable value into this one, so
        // it is dropped before the icons are made.
        Mabble::VibrationManager::ReleaseInstance();
        gear = ImageElement<Vornik::SettingIcon>("Gear", nullptr, {100, 1730}, {100, 100});
        list = Element("Icons", nullptr, {100, 1730}, {100, 100});
        se = ImageElement<Vornik::SeIcon>("SE", list, {50, 50}, {96, 96});
        vibration = ImageElement<Vornik::VibrationIcon>("Vibration", list, {50, 50}, {96, 96});
        // The two icons have different types, and a braced list in a for loop needs one type,
        // hence the casts to their common base. The colours are set before Activate, since the
        // tests expect the icons to show their state afterwards.
        for (auto* t : {static_cast<Vornik::ToggleIcon*>(se), static_cast<Vornik::ToggleIcon*>(vibration)}) {
            t->useAniamtion = false;
            t->activeColor = on;
            t->deactiveColor = off;
        }
        gear->iconListParent = list;
        gear->OnCreate();  // collects the toggles now that they are there
        gear->Activate();
        se->Activate();
        vibration->Activate();
    }
    void TearDown() override {
        Mabble::VibrationManager::ReleaseInstance();
        OverlayTest::TearDown();
    }
    // The gear turns only around z, so that angle alone describes it. glm gives radians, which are
    // converted here.
    float GearAngle() const { return glm::degrees(glm::eulerAngles(gear->transform().localRotation()).z); }

    // As a member, the folder exists before SetUp and goes only after TearDown, so the preferences
    // keep their own place for as long as the icons and the vibration manager are in use.
    ScopedDataFolder folder;
    Vornik::SettingIcon* gear = nullptr;
    SceneObject* list = nullptr;
    Vornik::SeIcon* se = nullptr;
    Vornik::VibrationIcon* vibration = nullptr;
    glm::vec4 on{1, 1, 1, 1}, off{0.5f, 0.5f, 0.5f, 1};
};

// The folder is new, so no switch has been stored and these values are the defaults.
TEST_F(SettingsIconTest, FirstLaunchShowsBothOnAndTheyAreOn) {
    EXPECT_TRUE(Vornik::Config::Instance()->CanPlaySound());
    EXPECT_TRUE(Vornik::Config::Instance()->CanPlayVibration());
    EXPECT_TRUE(Mabble::VibrationManager::Instance().Enable);
    EXPECT_EQ(se->CurrentColor(), on);
    EXPECT_EQ(vibration->CurrentColor(), on);
}

TEST_F(SettingsIconTest, TwoGearTapsOpenThenCloseTheMenuWithTheGearBackAtZero) {
    // A closed menu hides the toggles by disabling their images; the objects stay.
    EXPECT_FALSE(se->gameObject()->GetComponent<ui::Image>()->enabled());
    Tap({100, 1730});
    Frames(30);
    EXPECT_TRUE(gear->IsShown());
    EXPECT_NEAR(GearAngle(), 90.0f, 0.5f);
    EXPECT_TRUE(se->gameObject()->GetComponent<ui::Image>()->enabled());
    EXPECT_FLOAT_EQ(vibration->MyAnchoredPos().y, -200.0f);
    Tap({100, 1730});
    Frames(30);
    EXPECT_FALSE(gear->IsShown());
    EXPECT_NEAR(GearAngle(), 0.0f, 0.5f);
    EXPECT_FALSE(se->gameObject()->GetComponent<ui::Image>()->enabled());
}

TEST_F(SettingsIconTest, TogglingVibrationOffIsStoredAndStopsTheNextPulse) {
    TraceEvents trace;
    vibration->OnClick();
    // The default passed is true, so a false can only come from the stored value.
    EXPECT_FALSE(Mabble::SecurePrefs::LoadEncryptedBool("Vibration", true));
    EXPECT_FALSE(Vornik::Config::Instance()->CanPlayVibration());
    EXPECT_EQ(vibration->CurrentColor(), off);
    // The switch must hold at the manager itself: Vibrate reports false and no vibrate event is
    // traced.
    EXPECT_FALSE(
        Mabble::VibrationManager::Instance().Vibrate(Mabble::VibrationManager::VibrationType::ImpactLight));
    EXPECT_EQ(trace.Count("vibrate"), 0);

    se->OnClick();
    EXPECT_FALSE(Mabble::SecurePrefs::LoadEncryptedBool("SE", true));
    EXPECT_FALSE(Vornik::Config::Instance()->CanPlaySound());
    // The stored switches win when the toggles come back.
    Vornik::Config::Instance()->SetCanPlaySound(true);
    // Config was just set to true, against the stored false. Activate reads the stored switch and
    // writes it back into Config, so the setting changes as well as the icon.
    se->Activate();
    EXPECT_FALSE(Vornik::Config::Instance()->CanPlaySound());
}

}  // namespace
