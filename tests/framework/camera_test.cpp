// Camera functions through the provider: shakes that put the camera back, zooms, the tracker and
// the tall-screen rule.
#include <gtest/gtest.h>

#include "framework/camera/CameraAction.h"
#include "framework/camera/CameraProvider.h"
#include "framework/camera/Shake.h"
#include "framework/camera/TargetTracker.h"
#include "framework/camera/ViewFitter.h"
#include "framework/camera/ZoomFunction.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/TraceEvents.h"

using namespace platform;
using Vornik::CameraFunctionType;

namespace {

// Drives camera functions through one provider on a tagged camera that starts at a known place,
// and judges them by what can be seen from outside: distance from home, field of view, log text
// and trace counts. Each PlayAction call passes a function type and a list of numbers, and the
// effect is then played out by stepping frames. The target tracker and the view fitter are used
// directly, without the provider. The fixture keeps raw pointers to the camera and the provider,
// which hold only while its scene objects live.
class CameraTest : public EngineTest {
  protected:
    // Tag, position and Camera are set before the provider is added, so whatever it looks up when
    // created is already there.
    void SetUp() override {
        EngineTest::SetUp();
        auto* obj = CreateObject("Main Camera");
        obj->SetTag("MainCamera");
        obj->transform().SetPosition(home);
        camera = obj->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        provider = obj->AddComponent<Vornik::CameraProvider>();
    }
    glm::vec3 Position() const { return camera->transform().position(); }

    // Off the origin on two axes, so a shake that ended at zero instead of at its starting place
    // would be noticed.
    glm::vec3 home{0, 2, -28};
    Camera* camera = nullptr;
    Vornik::CameraProvider* provider = nullptr;
    TraceEvents trace;
};

TEST_F(CameraTest, TwoQuickShakesLeaveTheCameraWhereItWas) {
    provider->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
    Frames(1);
    EXPECT_GT(glm::length(Position() - home), 0.0f);
    EXPECT_LE(glm::length(Position() - home), 0.15f + 1e-4f);
    // Starts while the first shake still holds the camera away from home. A shake that took the
    // present position as its resting place would settle up to 0.15 off.
    provider->PlayAction(CameraFunctionType::SHAKE, {0.2f, 0.05f});
    Frames(1);
    EXPECT_GT(glm::length(Position() - home), 0.0f);
    Frames(10);
    EXPECT_NEAR(glm::length(Position() - home), 0.0f, 1e-5f);
    EXPECT_EQ(trace.Count("camera", {{"action", "shake"}}), 2);
}

TEST_F(CameraTest, AShakeCutShortBySlowGameTimeStillEndsInPlace) {
    Time::SetTimeScale(0.1f);
    provider->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
    // At a tenth of the speed, ten frames bring about 0.017 s of game time for 0.17 s of real
    // time, and the camera must be home by then all the same.
    Frames(10);
    // The scale is set by a static call and not on the fixture, so the test puts it back itself.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(glm::length(Position() - home), 0.0f, 1e-5f);
}

TEST_F(CameraTest, AShakeWithOneNumberLogsAndDoesNotShake) {
    provider->PlayAction(CameraFunctionType::SHAKE, {0.15f});
    Frames(2);
    // The message begins with "error." but is logged at Info level, so a search among errors would
    // not find it.
    EXPECT_TRUE(log_->Contains("error. wrong the amount of this parameter", Log::Level::Info));
    EXPECT_EQ(Position(), home);
    EXPECT_EQ(trace.Count("camera"), 0);
}

TEST_F(CameraTest, ZoomReachesItsSizeAndAZoomToTheCurrentSizeDoesNothing) {
    provider->PlayAction(CameraFunctionType::ZOOM_IN, {0.2f, 60.0f});
    // The refused zoom has still added its function, which is why the lookup succeeds and the same
    // pointer can be watched during the real zoom below.
    auto* zoom = dynamic_cast<Vornik::ZoomIn*>(provider->Action()->Function(CameraFunctionType::ZOOM_IN));
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->IsAnimating());
    EXPECT_EQ(trace.Count("camera"), 0);

    provider->PlayAction(CameraFunctionType::ZOOM_IN, {0.2f, 40.0f});
    // 0.2 s is 12 frames at 60 a second: six frames land midway between 60 and 40, and ten more
    // run past the end, where the size must be exactly 40.
    Frames(6);
    EXPECT_GT(camera->fieldOfView, 40.0f);
    EXPECT_LT(camera->fieldOfView, 60.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(zoom->IsAnimating());
    EXPECT_EQ(trace.Count("camera", {{"action", "zoom_in"}}), 1);
}

TEST_F(CameraTest, FunctionsAreAddedOnFirstUseAndAnUnknownTypeIsAnError) {
    EXPECT_EQ(provider->Action()->Function(CameraFunctionType::SHAKE), nullptr);
    provider->PlayAction(CameraFunctionType::SHAKE, {0.1f, 0.1f});
    EXPECT_NE(dynamic_cast<Vornik::Shake*>(provider->Action()->Function(CameraFunctionType::SHAKE)), nullptr);
    provider->PlayAction(static_cast<CameraFunctionType>(5), {1.0f});
    EXPECT_TRUE(log_->Contains("error. camera hasn't 5 function.", Log::Level::Error));
    // Still only the shake: asking for an unknown type must not leave an empty entry behind in the
    // dictionary.
    EXPECT_EQ(provider->Action()->functionDict.size(), 1u);
}

TEST_F(CameraTest, TrackerSpeedIsClampedAndItFollowsWithItsOffsetWithinItsHeightRange) {
    auto* target = CreateObject("Target");
    target->transform().SetPosition({0, 0, 0});
    auto* follower = CreateObject("Follower");
    follower->transform().SetPosition({1, 1, 0});
    auto* tracker = follower->AddComponent<Vornik::TargetTracker>();
    // Speeds are held to 1 through 20, so 50 becomes 20, 0 becomes 1 and 7 passes unchanged.
    for (auto [asked, speed] : {std::pair{50.0f, 20.0f}, {0.0f, 1.0f}, {7.0f, 7.0f}}) {
        tracker->UpdateSpeed(asked);
        EXPECT_FLOAT_EQ(tracker->Speed(), speed) << asked;
    }
    tracker->UpdateTarget(target);
    tracker->UpdateTrackType(Vornik::TargetTracker::TrackType::DiffSync);
    tracker->hasLimitHeight = true;
    tracker->heightRange = {-1.0f, 3.0f};
    tracker->UpdateIsTrack(true);
    // The target moves only after tracking is on, so the offset is still (1, 1) from the starting
    // places. The follower would go to (5, 11), and the height range holds its y at 3.
    target->transform().SetPosition({4, 10, 0});
    Frames(120);
    EXPECT_NEAR(follower->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(follower->transform().position().y, 3.0f, 1e-3f);
}

TEST(ViewFitterRule, TallScreensGetTheWiderView) {
    Vornik::ViewFitter fitter;
    struct Case {
        int w, h;
        float fov;
    };
    // Height over width does not settle this alone: 1536x1792 is about 1.17 and gets 72, while
    // 2048x2732 is about 1.33 and stays at 60.
    for (Case c : {Case{1080, 2340, 72}, Case{1242, 2208, 60}, Case{2048, 2732, 60}, Case{828, 1792, 72},
                   Case{1536, 1792, 72}, Case{1080, 1920, 60}})
        EXPECT_FLOAT_EQ(fitter.FieldOfViewFor(60.0f, c.w, c.h), c.fov) << c.w << "x" << c.h;
}

}  // namespace
