/*
 * Plays a job's swipes on a stage or a whole level in a headless engine and judges the outcome
 * from the game's trace. Each turn of the loop in Play lays down a swipe that is due, runs one
 * engine frame, makes the direct cuts of that frame and then handles the trace lines. A stage
 * going live puts its swipes into the script; knocks, retry offers and clears settle the result,
 * and CheckTimeout ends games that stall. Swipes are held relative to the live frame and the
 * stage's origin, while the script holds game frames and world points.
 */
#include "app/solver/JobPlayer.h"

#include "app/EngineModules.h"

#include <map>
#include <memory>

#include "app/solver/SwipeGeometry.h"
#include <cmath>

#include "framework/manager/LevelManager.h"
#include "game/cut/RopeCut.h"
#include "game/GameSetup.h"
#include "game/gimmick/GimmickTiming.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/PointerScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace solver {

namespace {
using nlohmann::json;

constexpr double kFrameSeconds = 1.0 / 60.0;
// A stage that has not cleared this long after going live (with nothing left to swipe) has failed.
constexpr long kStageFrameLimit = 60 * 40;
// Once the retry button is offered, how long the pins still have to finish falling.
constexpr long kAfterRetryOffer = 90;


void StoreLevel(const LevelRef& level) {
    if (level.bonus) {
        ThisStageManager::StoreBonusLevel(level.index);
    } else {
        GameServices::SaveBool(ThisStageManager::IsBonusStageKey, false);
        Vornik::LevelManager::StoreLevel(level.index);
    }
}

// The cut line gives its ropes as a list or, from DirectCut, as a number; an empty list or 0 is a
// miss. A line without the field, or with another type in it, counts as a cut.
bool CutSomething(const json& line) {
    const json& ropes = line.contains("ropes") ? line["ropes"] : json();
    if (ropes.is_array()) return !ropes.empty();
    if (ropes.is_number()) return ropes.get<double>() > 0;
    return true;
}

// One game from title to verdict. It is made for a single call of Play: the state below is not
// reset for a second one, and the job is held by reference, so it must outlive the run.
class Run {
public:
    explicit Run(const SolverJob& job) : job_(job) {}

    SolverResult Play() {
        // The level and the lone stage are stored before the scene loads, so that the game starts
        // with them in place.
        StoreLevel(job_.level);
        ThisStageManager::PlayOnlyStage(job_.onlyStage);
        platform::EngineConfig config;
        config.headless = true;
        platform::Engine engine(config);
        input_ = AddGameModules(engine);
        // The listener only queues. The lines are handled once the frame is over, so replacing the
        // script or reading the ropes does not happen in the middle of an engine update.
        platform::Trace::SetListener([this](const json& line) { pending_.push_back(line); });
        // From the title: a tap anywhere on it starts play.
        script_.push_back({{"frame", kTitleTapFrame}, {"phase", "down"}, {"x", kTitleTapX}, {"y", kTitleTapY}});
        script_.push_back({{"frame", kTitleTapFrame + 1}, {"phase", "up"}});
        Replay(0);
        GameSetup::Install(engine);
        engine.LoadSceneNow(GameSetup::kSceneName);

        for (long frame = 1; !done_; ++frame) {
            PrepareSwipe(frame);
            engine.Frame(kFrameSeconds);
            DirectCut(frame);
            auto lines = std::move(pending_);
            pending_.clear();
            for (const auto& line : lines) {
                OnTrace(line);
                if (done_) break;
            }
            if (!done_) CheckTimeout(frame);
        }
        // The listener holds a pointer to this object, so it goes before Run does.
        platform::Trace::SetListener(nullptr);
        platform::PreferenceStore::Current().Flush();
        result_.script = script_;
        return result_;
    }

private:
    void Finish(bool ok, const std::string& reason) {
        if (done_) return;
        done_ = true;
        result_.ok = ok;
        result_.reason = reason;
    }

    // Hands the input the entries still to come (a script replaces the one playing).
    void Replay(long frame) {
        // An entry at the given frame itself is dropped. After a frame has been played the caller
        // passes that frame; PrepareSwipe, which runs before its frame, passes the one before, so
        // that its down is kept.
        json future = json::array();
        for (const auto& e : script_)
            if (e["frame"].get<long>() > frame) future.push_back(e);
        input_->PlayScript(platform::PointerScript::FromJson(future, "solver"));
    }

    // Adds a stage's swipes to the script in game terms: for a stage live at frame 200, an entry
    // at 12 plays at frame 212, its point moved by the stage's origin. An up carries no point.
    void AddStageEntries(const std::vector<SwipeEntry>& entries, long live, glm::vec2 origin, long now) {
        Swipe swipe;
        for (const auto& e : entries) {
            // A direct cut runs from the down to the last move before the up and is due on the
            // frame of the up. The entries go into the script as well.
            if (job_.directCut) {
                if (e.phase == "down") swipe.from = swipe.to = e.world;
                if (e.phase == "move") swipe.to = e.world;
                if (e.phase == "up") directCuts_.push_back({live + e.frame, swipe});
            }
            json entry = {{"frame", live + e.frame}, {"phase", e.phase}};
            if (e.phase != "up") entry["world"] = {origin.x + e.world.x, origin.y + e.world.y};
            script_.push_back(entry);
            lastEntryFrame_ = std::max(lastEntryFrame_, live + e.frame);
        }
        Replay(now);
    }

    platform::SceneObject* CurrentStageObject() {
        ThisStageManager* manager = ThisStageManager::Get();
        Stage* stage = manager ? manager->CurrentStage() : nullptr;
        return stage ? stage->gameObject() : nullptr;
    }

    // A gap is filled with -1, meaning not reached: noting index 2 in an empty list gives -1, -1
    // and the frame.
    static void Note(std::vector<long>& list, int index, long frame) {
        if (index < 0) return;
        if (static_cast<int>(list.size()) <= index) list.resize(index + 1, -1);
        list[index] = frame;
    }

    // Starts the bookkeeping of a stage afresh and decides what to play on it: the target gets the
    // job's entries or plan, or is only read for a probe; a stage before it, or each stage of a
    // job without a target, needs a known script.
    void OnStageLive(int index, long frame, long now) {
        Note(result_.stageLive, index, frame);
        retryOffered_ = -1;
        liveIndex_ = index;
        liveFrame_ = frame;
        lastEntryFrame_ = frame;
        platform::SceneObject* stage = CurrentStageObject();
        origin_ = stage ? glm::vec2(stage->transform().position()) : glm::vec2(0.0f);
        if (job_.target >= 0 && index == job_.target) {
            result_.liveFrame = frame;
            if (job_.probeOnly) {
                result_.ropes = ReadCutTargets(stage, origin_);
                result_.gimmickCycle = GimmickTiming::LongestCycle(stage);
                result_.ok = true;
                done_ = true;
                return;
            }
            if (job_.entries) AddStageEntries(*job_.entries, frame, origin_, now);
            // A stage live at frame 200 with a first delay of 16 gets its swipe at 200 + 12 + 16 =
            // 228. The plan must hold at least one cut.
            if (job_.plan) nextCut_ = 0, nextSwipeFrame_ = frame + kStartMargin + job_.plan->cuts[0].delay;
            if (!job_.entries && !job_.plan) Finish(false, "nothing to play on the target stage");
            return;
        }
        if (job_.target >= 0 && index > job_.target) return Finish(false, "went past the target stage");
        if (index >= static_cast<int>(job_.known.size()))
            return Finish(false, "no known script for stage " + std::to_string(index));
        AddStageEntries(job_.known[index], frame, origin_, now);
    }

    // Lays the plan's next swipe across its rope where the rope is now, just before the swipe starts.
    void PrepareSwipe(long frame) {
        if (done_ || !job_.plan || nextCut_ < 0 || frame != nextSwipeFrame_) return;
        const PlannedCut& cut = job_.plan->cuts[nextCut_];
        std::vector<RopeShape> ropes = ReadCutTargets(CurrentStageObject(), origin_);
        const RopeShape* rope = nullptr;
        for (const auto& r : ropes)
            if (r.name == cut.rope && !r.nodes.empty()) rope = &r;
        if (!rope) return Finish(false, "rope " + cut.rope + " is gone");
        Swipe s = SwipeAcross(*rope, cut.along, ropes);
        long rel = frame - liveFrame_;
        std::vector<SwipeEntry> entries = {{rel, "down", s.from},
                                           {rel + 1, "move", (s.from + s.to) * 0.5f},
                                           {rel + 2, "move", s.to},
                                           {rel + 3, "up", s.to}};
        for (const auto& e : entries) result_.entries.push_back(e);
        AddStageEntries(entries, liveFrame_, origin_, frame - 1);
        ++nextCut_;
        // The next delay counts from the frame after the up: a swipe begun at 228 lifts at 231,
        // and a delay of 12 puts the next at 244.
        if (nextCut_ < static_cast<int>(job_.plan->cuts.size()))
            nextSwipeFrame_ = frame + 4 + job_.plan->cuts[nextCut_].delay;
        else
            nextCut_ = -1;
    }

    // Cuts along the swipes whose up falls on this frame, through a line given by its middle,
    // angle and length. The trace line carries the number of ropes, so CutSomething can tell a
    // miss.
    void DirectCut(long frame) {
        for (const auto& [upFrame, s] : directCuts_) {
            if (upFrame != frame) continue;
            glm::vec2 from = s.from + origin_, to = s.to + origin_;
            glm::vec2 d = to - from;
            float angle = glm::degrees(std::atan2(d.y, d.x));
            int n = RopeCut::CutRopes(CutQuery::FromLine(from, (from + to) * 0.5f, angle, glm::length(d)));
            platform::Trace::Write("cut", {{"ropes", n}, {"direct", true}});

        }
    }

    void OnTrace(const json& line) {
        const std::string event = line.value("event", "");
        const long frame = line.value("frame", 0L);
        if (event == "error") {
            result_.errors.push_back(line.value("message", ""));
        } else if (event == "stage_built") {
            stageIndex_[line.value("stage_id", -1)] = line.value("index", -1);
        } else if (event == "stage_live") {
            auto it = stageIndex_.find(line.value("stage_id", -1));
            OnStageLive(it == stageIndex_.end() ? 0 : it->second, frame, frame);
        } else if (event == "knock") {
            // A line without a count reads as one pin left, so it cannot pass for a finished
            // stage.
            remaining_[line.value("stage_id", -1)] = line.value("remaining", 1);
        } else if (event == "cut") {
            if (liveIndex_ == job_.target && CutSomething(line)) ++result_.cuts;
        } else if (event == "gimmick" && line.value("action", "") == "slice") {
            // A soft box sliced is a cut as much as a rope is.
            if (liveIndex_ == job_.target) ++result_.cuts;
        } else if (event == "retry_offered") {
            // The retry button is only offered: pins still tipping over may yet clear the stage.
            if (retryOffered_ < 0) retryOffered_ = frame;
        } else if (event == "stage_clear") {
            int id = line.value("stage_id", -1);
            auto it = stageIndex_.find(id);
            int index = it == stageIndex_.end() ? -1 : it->second;
            auto rem = remaining_.find(id);
            // A clear line alone is no win: the last knock line of this stage must have left no
            // pins. A stage that sent none counts as not cleared.
            bool allKnocked = rem != remaining_.end() && rem->second <= 0;
            // A player would have been offered a retry in a position that was going to win: not a
            // solution to keep for a stage of the levels. (Test stages played alone are only proven
            // clearable.)
            if (allKnocked && retryOffered_ >= 0 && (job_.onlyStage.empty() || job_.retryLoses))
                return Finish(false, "a retry was offered at frame " + std::to_string(retryOffered_) +
                                         " before stage " + std::to_string(index) + " cleared");
            if (allKnocked) Note(result_.stageClear, index, frame);
            if (index == job_.target) {
                result_.clearFrame = frame;
                if (!allKnocked) return Finish(false, "the balls ran out before every pin fell");
                // Keep only what was played up to the clear.
                std::vector<SwipeEntry> used;
                for (const auto& e : result_.entries)
                    if (liveFrame_ + e.frame <= frame) used.push_back(e);
                // Only a plan fills these entries; a job played from given entries returns none
                // here.
                result_.entries = used;
                return Finish(true, "");
            }
            if (!allKnocked && job_.target < 0) return Finish(false, "a bonus stage ran out of balls");
        } else if (event == "level_clear") {
            if (job_.target < 0) {
                result_.clearFrame = frame;
                Finish(true, "");
            }
        }
    }

    void CheckTimeout(long frame) {
        // An offer at frame 500 gives the pins until frame 590; the game is lost at 591 if the
        // stage has still not cleared.
        if (retryOffered_ >= 0 && frame > retryOffered_ + kAfterRetryOffer) {
            const bool cleared = liveIndex_ >= 0 && liveIndex_ < static_cast<int>(result_.stageClear.size()) &&
                                 result_.stageClear[liveIndex_] >= 0;
            if (!cleared) {
                if (liveIndex_ == job_.target || job_.target < 0)
                    return Finish(false, "no ball left in play at frame " + std::to_string(retryOffered_));
                return Finish(false, "known script of stage " + std::to_string(liveIndex_) + " no longer clears it");
            }
        }
        if (liveFrame_ < 0) {
            if (frame > 600) Finish(false, "no stage went live");
            return;
        }
        // Once the stage in play has cleared, the next one is on its way (after any advert).
        if (liveIndex_ < static_cast<int>(result_.stageClear.size()) && result_.stageClear[liveIndex_] >= 0) {
            if (frame > result_.stageClear[liveIndex_] + 60 * 30) Finish(false, "the next stage never went live");
            return;
        }
        // Planned swipes enter the script only when they are due, so lastEntryFrame_ does not know
        // of them; while some are left the settle limit waits, and just the overall frame limit
        // applies.
        bool swipesLeft = liveIndex_ == job_.target && job_.plan && nextCut_ >= 0;
        if (!swipesLeft && frame > lastEntryFrame_ + job_.settleFrames)
            Finish(false, "stage " + std::to_string(liveIndex_) + " did not clear");
        else if (frame > liveFrame_ + kStageFrameLimit)
            Finish(false, "stage " + std::to_string(liveIndex_) + " took too long");
    }

    const SolverJob& job_;
    SolverResult result_;
    platform::Input* input_ = nullptr;
    std::vector<json> pending_;
    // Each entry so far, played or not, with game frames; Replay sends on the part still ahead.
    json script_ = json::array();
    std::map<int, int> stageIndex_;  // stage id -> index in the level
    std::map<int, int> remaining_;   // stage id -> pins left
    int liveIndex_ = -1;
    long liveFrame_ = -1;
    long lastEntryFrame_ = 0;
    glm::vec2 origin_{0.0f};
    // -1 when no planned swipe is left or the job has no plan.
    int nextCut_ = -1;
    long nextSwipeFrame_ = -1;
    bool done_ = false;
    long retryOffered_ = -1;  // frame the retry button was offered on the stage in play
    std::vector<std::pair<long, Swipe>> directCuts_;
};
}  // namespace

SolverResult PlayJob(const SolverJob& job) { return Run(job).Play(); }

}  // namespace solver
