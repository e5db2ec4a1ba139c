// The pointer as the game reads it: phases per frame from pointer scripts and from fed events.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/LoadError.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerScript.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A copy of the pointer state taken during one frame, since Input itself holds just the current
// reading.
struct Reading {
    TouchPhase phase;
    glm::vec2 position;
};

// Records what a game component sees in its update of each frame.
class PointerWatcher : public Component {
  public:
    PLATFORM_COMPONENT_NAME(PointerWatcher)
    std::map<long, Reading> readings;
    // Uses Input::Current() without a null check, so the module has to exist before the first
    // frame runs.
    void OnUpdate() override {
        auto* input = Input::Current();
        // Keyed by frame number, which lets a test run many frames first and check them
        // afterwards.
        readings[Time::FrameCount()] = {input->phase(), input->position()};
    }
};
PLATFORM_COMPONENT(PointerWatcher)

class InputTest : public EngineTest {
  protected:
    // The order matters: the base sets up the engine, then Input is added, and the watcher that
    // reads it comes last.
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().AddModule<Input>();
        watcher = CreateObject("Watcher")->AddComponent<PointerWatcher>();
    }
    // The name "input.json" is what errors raised while the script plays refer to; no such file is
    // read.
    PointerScript Script(const std::string& json) {
        return PointerScript::FromJson(nlohmann::json::parse(json), "input.json");
    }
    // A frame that never ran makes at() throw, whereas operator[] would quietly insert an empty
    // reading.
    TouchPhase PhaseAt(long frame) { return watcher->readings.at(frame).phase; }

    Input* input = nullptr;
    PointerWatcher* watcher = nullptr;
};

}  // namespace

// Frames between two entries read Stationary while the pointer is down, and None before the press
// and after the release.
TEST_F(InputTest, ScriptOfDownMoveMoveUpReadsBeganMovedMovedEndedOnItsFrames) {
    input->PlayScript(Script(R"([
        {"frame": 3, "phase": "down", "x": 540, "y": 900},
        {"frame": 5, "phase": "move", "x": 600, "y": 900},
        {"frame": 7, "phase": "move", "x": 700, "y": 850},
        {"frame": 9, "phase": "up"}])"));
    Frames(10);
    const std::vector<TouchPhase> expected = {
        TouchPhase::None,  TouchPhase::None,       TouchPhase::Began, TouchPhase::Stationary,
        TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Stationary,
        TouchPhase::Ended, TouchPhase::None};
    // Frames count from 1 and the vector from 0, hence f - 1.
    for (long f = 1; f <= 10; ++f) EXPECT_EQ(PhaseAt(f), expected[f - 1]) << "frame " << f;
    EXPECT_EQ(watcher->readings[3].position, glm::vec2(540, 900));
    EXPECT_EQ(watcher->readings[4].position, glm::vec2(540, 900));
    EXPECT_EQ(watcher->readings[5].position, glm::vec2(600, 900));
    EXPECT_EQ(watcher->readings[7].position, glm::vec2(700, 850));
    EXPECT_EQ(watcher->readings[9].position, glm::vec2(700, 850));  // up where the pointer was
    EXPECT_EQ(watcher->readings[10].position, glm::vec2(0, 0));     // no pointer
    EXPECT_FALSE(input->scriptPlaying());
}

TEST_F(InputTest, WorldPointsGoThroughTheCameraOfThatFrame) {
    float cameraX = 0;
    // Captures cameraX by reference, so changing it later moves the projection. World (1, 2) maps
    // to x = 540 + 1 * 100 = 640 with the camera at 0, and to x = 540 with the camera at 1; y is
    // 960 + 200 = 1160 both times.
    input->SetWorldToScreen(
        [&](const glm::vec3& w) { return glm::vec2(540 + (w.x - cameraX) * 100, 960 + w.y * 100); });
    input->PlayScript(Script(R"([{"frame": 1, "phase": "down", "world": [1, 2]},
                                  {"frame": 2, "phase": "move", "world": [1, 2]}])"));
    Frames(1);
    cameraX = 1;  // the view slid to the right between the frames
    Frames(1);
    EXPECT_EQ(watcher->readings[1].position, glm::vec2(640, 1160));
    EXPECT_EQ(watcher->readings[2].position, glm::vec2(540, 1160));
    // The world point is the same in both entries, but its screen position shifted, and that
    // counts as movement.
    EXPECT_EQ(PhaseAt(2), TouchPhase::Moved);
}

// No projection is set here, so the world entry cannot be placed: the pointer stays at its last
// position and the error names the script.
TEST_F(InputTest, WorldPointsWithoutACameraKeepThePointerAndSayWhy) {
    input->PlayScript(Script(R"([{"frame": 1, "phase": "down", "x": 10, "y": 20},
                                  {"frame": 2, "phase": "move", "world": [1, 2]}])"));
    Frames(2);
    EXPECT_EQ(watcher->readings[2].position, glm::vec2(10, 20));
    EXPECT_TRUE(log_->Contains("input.json", Log::Level::Error));
}

TEST_F(InputTest, ATapWithinOneFrameReadsBeganThenEnded) {
    // Uses up frame 1, so both events arrive before frame 2 and the readings are expected from
    // there on.
    Frames(1);
    input->Feed(TouchPhase::Began, {100, 200});
    // Fed in the same gap as the press, yet held back one frame; otherwise the game would never
    // see the Began phase.
    input->Feed(TouchPhase::Ended, {100, 200});
    Frames(3);
    EXPECT_EQ(PhaseAt(2), TouchPhase::Began);
    EXPECT_EQ(PhaseAt(3), TouchPhase::Ended);
    EXPECT_EQ(PhaseAt(4), TouchPhase::None);
}

TEST_F(InputTest, AHeldMouseReadsMovedAndAHeldFingerStationary) {
    for (auto [source, held] : {std::pair{PointerSource::Mouse, TouchPhase::Moved},
                                std::pair{PointerSource::Touch, TouchPhase::Stationary}}) {
        input->Feed(TouchPhase::Began, {10, 10}, source);
        // The first of these frames reads Began; the second, with no new event, shows how a held
        // pointer reads for this source.
        Frames(2);
        EXPECT_EQ(input->phase(), held);
        EXPECT_EQ(input->source(), source);
        input->Feed(TouchPhase::Moved, {12, 10}, source);
        input->Feed(TouchPhase::Moved, {15, 10}, source);  // motions of one frame fold into one reading
        Frames(1);
        EXPECT_EQ(input->phase(), TouchPhase::Moved);
        EXPECT_EQ(input->position(), glm::vec2(15, 10));
        input->Feed(TouchPhase::Ended, {15, 10}, source);
        Frames(1);
        EXPECT_EQ(input->phase(), TouchPhase::Ended);
        // Lets the Ended reading pass before the next source presses.
        Frames(1);
    }
}

// Hovering must not create a pointer, so even its position stays at zero. A cancelled touch reads
// Canceled for one frame and then None.
TEST_F(InputTest, MotionWithoutAPressAndCancelledTouches) {
    input->Feed(TouchPhase::Moved, {5, 5}, PointerSource::Mouse);  // hovering
    Frames(1);
    EXPECT_EQ(input->phase(), TouchPhase::None);
    EXPECT_EQ(input->position(), glm::vec2(0, 0));
    input->Feed(TouchPhase::Began, {5, 5});
    Frames(1);
    input->Feed(TouchPhase::Canceled, {6, 6});
    Frames(1);
    EXPECT_EQ(input->phase(), TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(input->phase(), TouchPhase::None);
}

// The release is still waiting after the frame. If a second Update in the same frame took the next
// event, the phase would already be Ended.
TEST_F(InputTest, ReadingTwiceInAFrameChangesNothing) {
    input->Feed(TouchPhase::Began, {1, 1});
    input->Feed(TouchPhase::Ended, {1, 1});
    Frames(1);
    input->Update();  // another module making sure the reading is current
    EXPECT_EQ(input->phase(), TouchPhase::Began);
}

TEST(PointerScriptTest, BadEntriesNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        // The place LoadError should report. It is empty when the document as a whole is wrong,
        // and it names the absent key when one is missing, such as [0].y.
        const char* path;
    };
    // The last case is barely too big: a float reaches about 3.4e38, so -3.5e38 does not fit.
    const std::vector<Case> cases = {
        {R"({"frame": 1})", ""},
        {R"([{"frame": 1, "phase": "down", "x": 1, "y": 2}, {"frame": 2, "phase": "tap"}])", "[1].phase"},
        {R"([{"phase": "down"}])", "[0].frame"},
        {R"([{"frame": -1, "phase": "down"}])", "[0].frame"},
        {R"([{"frame": 1.5, "phase": "down"}])", "[0].frame"},
        {R"([{"frame": 1, "phase": "down", "x": 3}])", "[0].y"},
        {R"([{"frame": 1, "phase": "down", "x": 3, "y": "4"}])", "[0].y"},
        {R"([{"frame": 1, "phase": "down", "x": 3, "y": 4, "world": [0, 0]}])", "[0].world"},
        {R"([{"frame": 1, "phase": "down", "world": [0]}])", "[0].world"},
        {R"([{"frame": 1, "phase": "down", "pressure": 1}])", "[0].pressure"},
        // Past the range of a float: it would be played as an infinite point.
        {R"([{"frame": 1, "phase": "down", "world": [0, 1e300]}])", "[0].world[1]"},
        {R"([{"frame": 1, "phase": "down", "x": -3.5e38, "y": 0}])", "[0].x"},
    };
    for (auto& c : cases) {
        // A try block instead of EXPECT_THROW, because the file and path inside the exception are
        // checked too. ADD_FAILURE covers the case where nothing is thrown.
        try {
            PointerScript::FromJson(nlohmann::json::parse(c.json), "swipe.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "swipe.json");
            EXPECT_EQ(e.path(), c.path) << c.json << ": " << e.what();
        }
    }
}

// The file lists frame 9 first, then down and up on frame 2. The sort has to be stable: if the two
// swapped, the release would come before its press.
TEST(PointerScriptTest, LoadsFromAFileAndSortsByFrameKeepingTheOrderWithinAFrame) {
    const std::string file = ::testing::TempDir() + "pointer_script_test.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(file) << R"([{"frame": 9, "phase": "up"}, {"frame": 2, "phase": "down", "x": 1, "y": 1},
                               {"frame": 2, "phase": "up"}])";
    auto script = PointerScript::LoadFile(file);
    ASSERT_EQ(script.entries().size(), 3u);
    EXPECT_EQ(script.entries()[0].phase, PointerScriptEntry::Phase::Down);
    EXPECT_EQ(script.entries()[1].phase, PointerScriptEntry::Phase::Up);
    EXPECT_EQ(script.entries()[2].frame, 9);
    // A missing file is reported with the same exception type as bad content.
    EXPECT_THROW(PointerScript::LoadFile(::testing::TempDir() + "no_such_script.json"), LoadError);
}
