// The device's analytics event log and its delivery to a collector: batches arrive once each, and
// events appended while the collector is away survive a restart and arrive when it is back.
#include <gtest/gtest.h>

#include <httplib.h>

#include <set>

#include "platform/services/AnalyticsEventLog.h"
#include "support/LocalHttpServer.h"
#include "support/PrefsFolder.h"

using platform::AnalyticsEventLog;
using nlohmann::json;

namespace {

class AnalyticsLogTest : public PrefsFolderTest {
  protected:
    void SetUp() override {
        server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (failuresLeft_ > 0) {
                --failuresLeft_;
                res.status = 500;
                return;
            }
            auto batch = json::parse(req.body);
            batchSizes_.push_back(batch["events"].size());
            for (const auto& e : batch["events"]) received_.push_back(e["id"].get<int>());
            res.set_content("{}", "application/json");
        });
    }
    std::unique_ptr<AnalyticsEventLog> Log(const std::string& collector) {
        auto log = std::make_unique<AnalyticsEventLog>(folder_.path(), collector);
        log->SetRetryDelays(std::chrono::milliseconds(20), std::chrono::milliseconds(100));
        return log;
    }
    std::vector<int> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    static void ExpectEachOnce(const std::vector<int>& ids, int count) {
        EXPECT_EQ(ids.size(), static_cast<size_t>(count));
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "an event arrived twice";
        if (!ids.empty()) {
            EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), count);
        }
    }

    LocalHttpServer server_;
    std::mutex mutex_;
    int failuresLeft_ = 0;
    std::vector<int> received_;
    std::vector<size_t> batchSizes_;
};

TEST_F(AnalyticsLogTest, BatchesArriveOnceEachAfterFailures) {
    server_.Start();
    failuresLeft_ = 2;  // the collector fails twice before it takes anything
    auto log = Log(server_.Url("/events"));
    for (int i = 0; i < 120; ++i) log->Append("general", "stage_start", {{"n", i}});
    ASSERT_TRUE(log->WaitUntilDelivered(std::chrono::seconds(20)));
    ExpectEachOnce(Received(), 120);
    for (size_t size : batchSizes_) EXPECT_LE(size, AnalyticsEventLog::BatchSize);
    EXPECT_EQ(log->DeliveredId(), 120);
}

TEST_F(AnalyticsLogTest, EventsKeptWhileTheCollectorIsDownArriveAfterARestart) {
    int port = server_.Start();
    server_.Stop();  // nothing listens on the port now
    {
        auto log = Log(server_.Url("/events"));
        for (int i = 0; i < 30; ++i) log->Append("attribution", "session", json::object());
        EXPECT_FALSE(log->WaitUntilDelivered(std::chrono::milliseconds(300)));
    }  // the game quits with every event undelivered

    ASSERT_EQ(server_.Start(port), port);
    auto log = Log(server_.Url("/events"));
    EXPECT_EQ(log->LastId(), 30);
    ASSERT_TRUE(log->WaitUntilDelivered(std::chrono::seconds(20)));  // sent on start, before any new event
    log->Append("general", "stage_end", json::object());
    ASSERT_TRUE(log->WaitUntilDelivered(std::chrono::seconds(20)));
    ExpectEachOnce(Received(), 31);

    // Another restart sends nothing again.
    log.reset();
    auto again = Log(server_.Url("/events"));
    EXPECT_TRUE(again->WaitUntilDelivered(std::chrono::milliseconds(200)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ExpectEachOnce(Received(), 31);
}

TEST_F(AnalyticsLogTest, ATornLastLineIsSkippedAndTheLogGoesOn) {
    auto log = Log("");
    log->Append("general", "a", json::object());
    {
        std::ofstream out(folder_.path() / "analytics" / "events.jsonl", std::ios::app);
        out << R"({"id": 2, "service": "gen)";  // a crash in the middle of a line
    }
    log.reset();
    log = Log("");
    EXPECT_EQ(log->LastId(), 1);
    log->Append("general", "b", json::object());
    std::ifstream in(folder_.path() / "analytics" / "events.jsonl");
    std::string line;
    std::vector<json> whole;
    while (std::getline(in, line))
        if (auto e = json::parse(line, nullptr, false); e.is_object()) whole.push_back(e);
    ASSERT_EQ(whole.size(), 2u);  // the new event starts a line of its own
    EXPECT_EQ(whole[1]["event"], "b");
    EXPECT_EQ(whole[1]["id"], 2);
}

}  // namespace
