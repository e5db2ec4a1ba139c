// Haptics: the player's setting, the kinds' switches and the pulse form in game time.
#include <gtest/gtest.h>

#include "framework/vibration/VornikVibration.h"
#include "platform/core/Time.h"
#include "sdk/device/VibrationManager.h"
#include "sdk/storage/SecurePrefs.h"
#include "support/EngineFixture.h"
#include "support/PrefsFolder.h"
#include "support/TraceEvents.h"

using namespace platform;
using Mabble::VibrationManager;
using Kind = VibrationManager::VibrationType;

namespace {

class VibrationTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The manager is a singleton that survives from test to test. Dropping it makes the next
        // Instance() start from this test's own data folder.
        VibrationManager::ReleaseInstance();
    }
    void TearDown() override {
        // Released before the members are destroyed, so the manager goes while its data folder is
        // still in place.
        VibrationManager::ReleaseInstance();
        EngineTest::TearDown();
    }
    ScopedDataFolder folder;
    TraceEvents trace;
};

TEST_F(VibrationTest, WithTheSettingOffEveryCallIsFalseAndNothingVibrates) {
    auto& manager = VibrationManager::Instance();
    manager.SetEnable(false);
    auto* facade = Vornik::VornikVibration::Instance();
    // Covers all the valid kinds; the next test shows 8 being refused.
    for (int kind = 0; kind <= 7; ++kind) EXPECT_FALSE(manager.Vibrate(kind)) << kind;
    EXPECT_FALSE(facade->HeavyVibrate());
    EXPECT_FALSE(facade->SuccessVibrate());
    EXPECT_EQ(trace.Count("vibrate"), 0);
}

TEST_F(VibrationTest, KindSwitchesDecideWhatVibrates) {
    auto& manager = VibrationManager::Instance();
    manager.notificationWarning = false;
    // A switched-off kind does not always answer false: this one returns true without vibrating,
    // while ImpactHeavy below returns false.
    EXPECT_TRUE(manager.Vibrate(Kind::NotificationWarning));
    EXPECT_EQ(trace.Count("vibrate"), 0);
    EXPECT_FALSE(manager.Vibrate(8));
    manager.impactHeavy = false;
    EXPECT_FALSE(manager.Vibrate(Kind::ImpactHeavy));
    EXPECT_TRUE(manager.Vibrate(Kind::NotificationFailure));
    EXPECT_TRUE(manager.Vibrate(Kind::SelectionChange));
    EXPECT_EQ(trace.Count("vibrate", {{"kind", "NotificationFailure"}, {"ms", 50}}), 1);
    EXPECT_EQ(trace.Count("vibrate", {{"kind", "SelectionChange"}, {"ms", 15}}), 1);
}

TEST_F(VibrationTest, AStoredSettingWinsOverTheDefault) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool enableDefault, enabled;
    };
    for (Case c : {Case{nullptr, true, true}, Case{nullptr, false, false}, Case{"off", true, false},
                   Case{"on", false, true}}) {
        // A folder for each round, so a value stored by one case is not found by the next, such as
        // the ones that store nothing.
        ScopedDataFolder fresh;
        if (c.stored) Mabble::SecurePrefs::SaveEncryptedBool("Vibration", std::string(c.stored) == "on");
        VibrationManager::ReleaseInstance();
        auto manager = VibrationManager::Create();
        // Set before Init, which settles Enable. With "off" stored and a default of true, Enable
        // ends up false.
        manager->enableDefault = c.enableDefault;
        manager->Init();
        EXPECT_EQ(manager->Enable, c.enabled) << (c.stored ? c.stored : "none") << " " << c.enableDefault;
    }
}

// The arguments are the kind, the gap in seconds and the number of pulses.
TEST_F(VibrationTest, ThePulseFormPulsesApartInGameTime) {
    auto* facade = Vornik::VornikVibration::Instance();
    EXPECT_TRUE(facade->Vibrate(Vornik::VornikVibration::Type::LIGHT, 0.1f, 3));
    EXPECT_EQ(trace.Count("vibrate"), 1);  // the first pulse at once
    Time::SetTimeScale(0.0f);              // a paused game pauses the train
    // Half a second of real time would be enough for the two pulses left, 0.2 s in all, so a count
    // still at 1 shows that the gap follows game time.
    Frames(30);
    EXPECT_EQ(trace.Count("vibrate"), 1);
    Time::SetTimeScale(1.0f);
    Frames(30);
    auto pulses = trace.Of("vibrate", {{"kind", "ImpactLight"}, {"ms", 20}});
    ASSERT_EQ(pulses.size(), 3u);
    // The pause lies between these two pulses, yet they are 0.1 apart, so the trace stamps game
    // time too. The tolerance is a little over one frame.
    EXPECT_NEAR(pulses[1]["time"].get<double>() - pulses[0]["time"].get<double>(), 0.1, 0.02);
    EXPECT_NEAR(pulses[2]["time"].get<double>() - pulses[1]["time"].get<double>(), 0.1, 0.02);
    // A count of zero is accepted and gives no pulse, neither at once nor within the ten frames
    // that follow.
    EXPECT_TRUE(facade->Vibrate(Vornik::VornikVibration::Type::HEAVY, 0.1f, 0));
    Frames(10);
    EXPECT_EQ(trace.Count("vibrate"), 3);
}

}  // namespace
