// The cross-promotion slot: the rotation of promoted games, the links with their parameters, the
// impression ping and the click, and the video playing into the slot's image.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/AnalyticsBackends.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoDecoder.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/device/CrossPromotionAdManager.h"
#include "sdk/device/CrossPromotionAdPlayer.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using nlohmann::json;

namespace {

// Runs the cross-promotion slot against a local HTTP server, then decodes the promoted clips. A
// test first installs a manager over its own list of games and then plays a slot, which takes its
// next game from whichever manager is current. Playing starts the video and pings the impression
// link on a worker thread, while a tap goes to the URL opener. Opened links collect in opened_ and
// analytics trace lines in events_, so the tests compare plain strings. The manager, trace
// listener, URL opener and editor flag are shared by the process, so the teardown puts them back.
class CrossPromotionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        server_.Get("/impression", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server_.Start();
        // A fixed id lets the tests compare whole links, parameters included.
        platform::AdvertisingId::Set("ad-1234", true);
        platform::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); return true; });
        // An event is kept as its name, a space and its parameters as JSON. The JSON library sorts
        // object keys, so ad_file_name comes before app_identifier in the expected strings,
        // whatever order the sender used.
        platform::Trace::SetListener([this](const json& line) {
            if (line["event"] == "analytics") events_.push_back(line["name"].get<std::string>() + " " + line["params"].dump());
        });
        AnalyticsManager::ResetInstance();
    }
    void TearDown() override {
        // The listener and the opener both capture this fixture, so they have to go before it
        // does.
        platform::Trace::SetListener(nullptr);
        platform::SetUrlOpener(nullptr);
        platform::AdvertisingId::Clear();
        platform::Application::SetEditor(false);
        CrossPromotionAdManager::ReleaseInstance();
        AnalyticsManager::ResetInstance();
        server_.Stop();
        EngineTest::TearDown();
    }
    // A manager over these games, the rotation starting at `start`.
    CrossPromotionAdManager& Manager(const json& settings, int start) {
        // The counter gives each list its own file, so a test that builds two managers writes
        // crosspromo_1.json and then crosspromo_2.json.
        std::string path = WriteTempAsset("crosspromo_" + std::to_string(++assets_) + ".json", json{{"settings", settings}}.dump());
        // Instance() would otherwise hand back the manager with the previous list. The path and
        // the start index are set before LoadData so that the load works with them. A reference
        // from an earlier call to this helper must not be used afterwards.
        CrossPromotionAdManager::ReleaseInstance();
        auto& manager = CrossPromotionAdManager::Instance();
        manager.presetCrossPromotionAdSettings = path;
        manager.randomIndex = [start](int) { return start; };
        manager.LoadData();
        return manager;
    }
    // The games differ in id and links but share one clip, so the analytics file name is rope_rush
    // for each of them. An omitted link stays an empty string.
    json Game(const std::string& id, const std::string& impression = "", const std::string& click = "") {
        return {{"AppTitleText", "Game " + id}, {"AppIdentifier", id}, {"VideoClip", "videos/rope_rush.mp4"},
                {"AndroidImpressionLink", impression}, {"AndroidClickLink", click}};
    }
    // The slot as the title panel's template has it.
    CrossPromotionAdPlayer* Slot() {
        auto* root = platform::Instantiate(platform::Resources::Load<platform::Template>("templates/ui/crosspromotion_slot.json"));
        auto* player = root->GetComponentInChildren<CrossPromotionAdPlayer>();
        // Switched off before a frame runs, so that the slot plays only when the test calls Play.
        player->playOnStart = false;
        return player;
    }

    ScopedDataFolder folder_;
    LocalHttpServer server_;
    std::vector<std::string> opened_, events_;
    int assets_ = 0;
};

TEST_F(CrossPromotionTest, GamesComeInRotationAfterTheRandomStartAndNeverThisOne) {
    // The expected order fits a list without this game, a, b, c, that steps on before it reads:
    // start 2 is c, the first call moves to a, and the fourth wraps round to a again.
    auto& m = Manager(json::array({Game("a"), Game(platform::Application::Identifier()), Game("b"), Game("c")}), 2);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        auto next = m.GetNextAvailableCrossPromotionAdSetting();
        ASSERT_TRUE(next) << "game " << i;
        shown.push_back(next->AppIdentifier);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(m.WithParameters("https://t.example/i?x=1"),
              "https://t.example/i?x=1?advertising_id=ad-1234&bundle_id=" + platform::Application::Identifier() + "&platform=");

    // With this game as the sole entry nothing is left to promote: the getter returns an empty
    // result, and Play logs a warning instead of failing.
    auto& only = Manager(json::array({Game(platform::Application::Identifier())}), 0);
    EXPECT_FALSE(only.GetNextAvailableCrossPromotionAdSetting());
    auto* slot = Slot();
    Frames(1);
    slot->Play();
    EXPECT_TRUE(log_->Contains("no cross-promotion-ad available", platform::Log::Level::Warning));
}

TEST_F(CrossPromotionTest, ShowingPingsTheImpressionLinkAndATapOpensTheStore) {
    Manager(json::array({Game("com.orvalia.rush", server_.Url("/impression"), "https://store.example/rush")}), 0);
    auto* slot = Slot();
    Frames(1);
    slot->Play();
    // The ping goes out on a worker thread; frames go on meanwhile (a busy machine may take a while).
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop ends at the first request or after thirty seconds, so a ping that never comes fails
    // the count below instead of hanging the run.
    while (server_.Requests().empty() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/impression");
    EXPECT_EQ(requests[0].query, "advertising_id=ad-1234&bundle_id=" + platform::Application::Identifier() + "&platform=");
    // The file name in the event is the clip's path without folder and extension:
    // videos/rope_rush.mp4 becomes rope_rush.
    EXPECT_EQ(events_, std::vector<std::string>{R"(ad_crosspromotion_start {"ad_file_name":"rope_rush","app_identifier":"com.orvalia.rush"})"});

    // The video moves in the slot's image.
    auto* video = slot->gameObject()->GetComponentInChildren<platform::VideoPlayer>();
    // The null test comes first, and the assertion ends the test before the pointer is used below.
    ASSERT_TRUE(video && video->IsPlaying());
    long before = video->FramesShown();
    Frames(30);
    EXPECT_GT(video->FramesShown(), before);

    auto* button = slot->gameObject()->GetComponentInChildren<platform::ui::Button>();
    button->onClick.Raise();
    // The click link gets the same parameters as the ping but goes to the URL opener, not to the
    // HTTP server.
    EXPECT_EQ(opened_, std::vector<std::string>{"https://store.example/rush?advertising_id=ad-1234&bundle_id=" +
                                                platform::Application::Identifier() + "&platform="});
    EXPECT_EQ(events_.back(), R"(ad_crosspromotion_click {"ad_file_name":"rope_rush","app_identifier":"com.orvalia.rush"})");
}

TEST_F(CrossPromotionTest, EmptyLinksSendNothingAndTheEditorSkipsTheRequests) {
    // Both links are empty here. The video still plays, but the button gets no listener, so a tap
    // would do nothing.
    Manager(json::array({Game("quiet")}), 0);
    auto* slot = Slot();
    Frames(1);
    slot->Play();
    Frames(10);
    EXPECT_TRUE(events_.empty());  // no impression link: no ping, no event
    EXPECT_TRUE(slot->gameObject()->GetComponentInChildren<platform::VideoPlayer>()->IsPlaying());
    EXPECT_EQ(slot->gameObject()->GetComponentInChildren<platform::ui::Button>()->onClick.Count(), 0u);

    platform::Application::SetEditor(true);
    // The slot from above stays while the manager behind it is replaced; its next Play picks the
    // game from the new list.
    Manager(json::array({Game("ed", server_.Url("/impression"), "https://store.example/ed")}), 0);
    slot->Play();
    Frames(5);
    slot->gameObject()->GetComponentInChildren<platform::ui::Button>()->onClick.Raise();
    // In the editor the link is still built with its parameters, then logged instead of sent. The
    // ping and the click both take this path.
    EXPECT_TRUE(log_->Contains("skipped sending request for " + server_.Url("/impression") + "?advertising_id="));
    EXPECT_TRUE(log_->Contains("skipped sending request for https://store.example/ed?advertising_id="));
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(server_.Requests().empty());
}

// Every clip the shipped list promotes decodes into frames of the clip's size that change as it
// plays, and starts again from the same first frame after a rewind.
TEST(PromoClipTest, TheShippedClipsDecodeIntoMovingFrames) {
    // Reads the list through the path a freshly loaded manager carries, not through the singleton,
    // whose path the tests above replace.
    auto list = platform::LoadFieldsAsset<CrossPromotionAdSettings>(
        CrossPromotionAdManager::Load()->presetCrossPromotionAdSettings);
    ASSERT_GE(list->settings.size(), 3u);
    for (const auto& setting : list->settings) {
        SCOPED_TRACE(setting.VideoClip);
        platform::VideoDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(platform::Resources::FullPath(setting.VideoClip), error)) << error;
        EXPECT_EQ(decoder.width(), 240);
        EXPECT_EQ(decoder.height(), 426);
        platform::Image first, frame;
        // Starting below zero lets the first comparison in the loop pass for a frame time of zero
        // or more.
        double seconds = 0, last = -1;
        ASSERT_TRUE(decoder.NextFrame(first, seconds));
        // The count starts at 1 because the first frame was read before the loop. A frame counts
        // as changed when it differs from that first frame, not from the one before it; of 30
        // frames, at least 16 must differ.
        int frames = 1, changed = 0;
        while (decoder.NextFrame(frame, seconds)) {
            EXPECT_GT(seconds, last);
            last = seconds;
            ++frames;
            if (frame.rgba != first.rgba) ++changed;
        }
        EXPECT_GE(frames, 30);  // three seconds at ten frames a second
        EXPECT_GT(changed, frames / 2);
        // The rewind comes after the clip was read to its end, so it also shows that a finished
        // decoder can start over, with identical pixels.
        ASSERT_TRUE(decoder.Rewind());
        ASSERT_TRUE(decoder.NextFrame(frame, seconds));
        EXPECT_EQ(frame.rgba, first.rgba);
    }
}

}  // namespace
