// Animation clips as data and the animator that plays them on triggers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// "Show": scale 0 -> 1 over 0.5 s (linear), the child "Glow" fades in; then "Idle" loops a bob.
const char* kShowClip = R"({"name": "Show", "next": "Idle", "curves": [
    {"property": "scale.x", "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                                {"time": 0.5, "value": 1, "inTangent": 2, "outTangent": 2}]}},
    {"property": "scale.y", "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                                {"time": 0.5, "value": 1, "inTangent": 2, "outTangent": 2}]}},
    {"path": "Glow", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                                              {"time": 0.5, "value": 1, "inTangent": 2, "outTangent": 2}]}}]})";
// The clip has no name of its own and takes it from its file, Idle.json. The tangents equal the
// slope of 360 degrees per second, so the turn is linear, and ending on 360 makes the loop
// seamless.
const char* kIdleClip = R"({"loop": true, "curves": [
    {"property": "rotation.z", "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 360, "outTangent": 360},
                                                   {"time": 1, "value": 360, "inTangent": 360, "outTangent": 360}]}}]})";

// Builds a banner whose Animator knows both clips, with a child "Glow" for the alpha curve, and
// records the name of each clip that finishes.
class AnimatorTest : public EngineTest {
  protected:
    // The base set-up has to come first, since the banner is instantiated into the engine it
    // prepares. If the ASSERT here fails, the test body is not run.
    void SetUp() override {
        EngineTest::SetUp();
        // A folder per test: tests run in parallel processes.
        const std::string dir =
            std::string("anim/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string show = WriteTempAsset(dir + "/show.json", kShowClip);
        // The file name matters here: the Show clip's "next" refers to "Idle", which is this
        // file's stem.
        const std::string idle = WriteTempAsset(dir + "/Idle.json", kIdleClip);
        // The two asset paths are spliced between pieces of raw JSON. Scale and alpha start at 0,
        // the same as the first pose of Show, and the trigger "OnClear" has a name unlike its
        // clip's.
        auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "Banner", "scale": [0, 0, 1],
            "components": [{"type": "Animator", "fields": {"clips": [")" +
                                                          show + R"(", ")" + idle + R"("],
                            "triggers": [{"trigger": "OnClear", "clip": "Show"}]}}],
            "children": [{"name": "Glow", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}]}]})"),
                                    "templates/banner.json");
        banner = Instantiate(*t);
        ASSERT_NE(banner, nullptr);
        animator = banner->GetComponent<Animator>();
        glow = banner->transform().Find("Glow")->gameObject()->GetComponent<ui::CanvasGroup>();
        // Names are appended in the order the clips finish, so a test can check the sequence as
        // well as the count.
        animator->clipFinished.Add([this](const std::string& name) { finished.push_back(name); });
    }
    SceneObject* banner = nullptr;
    Animator* animator = nullptr;
    ui::CanvasGroup* glow = nullptr;
    std::vector<std::string> finished;
};

}  // namespace

TEST_F(AnimatorTest, ATriggerPlaysItsClipOverGameTimeThenTheNextClip) {
    // No trigger entry is called "Show", so the trigger falls through to the clip of that name.
    animator->SetTrigger("Show");
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->currentClip(), "Show");
    EXPECT_FLOAT_EQ(banner->transform().localScale().x, 0.0f);  // the first pose at once
    Frames(15);                                                 // 0.25 s
    // Fifteen frames of 1/60 s make 0.25 s, half of the 0.5 s clip, and the linear curves give
    // half the value on both the banner and its child.
    EXPECT_NEAR(banner->transform().localScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(glow->alpha, 0.5f, 1e-3);
    Frames(15);
    // The final pose must be reached exactly at 0.5 s before the next clip takes over, because
    // Idle has no scale or alpha curve to finish the job.
    EXPECT_NEAR(banner->transform().localScale().y, 1.0f, 1e-5);
    EXPECT_NEAR(glow->alpha, 1.0f, 1e-5);
    EXPECT_EQ(finished, std::vector<std::string>{"Show"});
    EXPECT_EQ(animator->currentClip(), "Idle");  // named after its file
    Frames(75);                                  // 1.25 s of a 1 s loop
    EXPECT_TRUE(animator->isPlaying());
    // 1.25 s into a 1 s loop is 0.25 s of the second round: 0.25 * 360 = 90 degrees. One frame is
    // 6 degrees, so the tolerance would reveal a single frame lost or gained at the change of
    // clips.
    EXPECT_NEAR(banner->transform().localEulerAngles().z, 90.0f, 0.5f);
    EXPECT_NEAR(banner->transform().localScale().x, 1.0f, 1e-5);  // Idle leaves the scale alone
}

TEST_F(AnimatorTest, TriggersMapToClipsAndUnknownTriggersAreReported) {
    animator->SetTrigger("OnClear");
    EXPECT_EQ(animator->currentClip(), "Show");
    animator->SetTrigger("OnPush");
    // An unknown trigger logs a warning and leaves the running clip alone.
    EXPECT_TRUE(log_->Contains("no clip for trigger 'OnPush'", Log::Level::Warning));
    EXPECT_EQ(animator->currentClip(), "Show");
}

TEST_F(AnimatorTest, PausedGameTimeHoldsTheAnimationUnlessItRunsUnscaled) {
    animator->Play("Show");
    // With a time scale of 0 frames still run, but game time stands still, so the clip stays at
    // its first pose.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(banner->transform().localScale().x, 0.0f);
    animator->unscaledTime = true;
    Frames(15);
    // Only the 15 frames after the switch count: 0.25 s of 0.5 s gives 0.5. Catching up on the 10
    // paused frames as well would give 25 / 30, about 0.83.
    EXPECT_NEAR(banner->transform().localScale().x, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, AClipWithAnUnknownPropertyIsALoadErrorNamingTheCurve) {
    // The first curve has a known property and the second does not, so the reported path must
    // carry index 1. An empty key list is not what is being complained about.
    const std::string bad = WriteTempAsset("anim/bad.json", R"({"curves": [
        {"property": "scale.x", "curve": {"keys": []}}, {"property": "colour.r", "curve": {"keys": []}}]})");
    try {
        Resources::Load<AnimationClip>(bad);
        // Reached only if the load returns, so a clip that is accepted by mistake fails the test
        // here.
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), bad);
        EXPECT_EQ(e.path(), "curves[1].property");
    }
}
