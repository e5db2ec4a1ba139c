#pragma once
// What the stage solver asks one headless game to play, and what the game reports back.
//
// A job plays one level from the title: a tap on the title starts play, then each stage in turn
// gets the pointer entries known for it, counted from the frame that stage went live and placed
// relative to the stage's position. The target stage plays either known entries or a cut plan,
// whose swipes are laid across the ropes where they are in the frame of each swipe.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace solver {

// One pointer entry of a stage's script: frames after the stage went live, world point relative to
// the stage's position.
struct SwipeEntry {
    long frame = 0;
    std::string phase;  // down, move, up
    glm::vec2 world{0.0f};
};
nlohmann::json ToJson(const std::vector<SwipeEntry>& entries);
// Throws std::runtime_error naming `what` on a malformed script.
std::vector<SwipeEntry> EntriesFromJson(const nlohmann::json& j, const std::string& what);

// One cut of a plan: a swipe across the named rope at a point `along` its length (0 hook, 1 body),
// `delay` frames after the previous swipe ended (after the stage's start margin for the first).
struct PlannedCut {
    std::string rope;
    float along = 0.5f;
    int delay = 0;
};
struct CutPlan {
    std::vector<PlannedCut> cuts;
    std::string Describe() const;
};

struct LevelRef {
    bool bonus = false;
    int index = 0;
    std::string Name() const;  // "level 3", "bonus 1"
    bool operator==(const LevelRef&) const = default;
};

struct SolverJob {
    LevelRef level;
    // Known entries of the stages before the target (index = stage index in the level).
    std::vector<std::vector<SwipeEntry>> known;
    // Stage to try; -1 plays the known entries of every stage to the level's end.
    int target = -1;
    std::optional<CutPlan> plan;                     // the target's candidate ...
    std::optional<std::vector<SwipeEntry>> entries;  // ... or its known entries
    bool probeOnly = false;                          // stop when the target goes live, report its ropes
    long settleFrames = 480;                         // how long to wait after the last swipe
    // Cut the ropes under each swipe from the solver itself when the swipe ends, instead of through
    // the pointer (for working on stages in a build whose scene has no cutter).
    bool directCut = false;
    // A stage template in no level table, played alone as a level of one stage (empty: the tables).
    std::string onlyStage;
    // A run in which a retry was offered before the clear is no win even for a stage played alone
    // (as it never is for a stage played in its level).
    bool retryLoses = false;

    nlohmann::json ToJson() const;
    static SolverJob FromJson(const nlohmann::json& j);
};

// A rope of the live stage as the solver sees it: nodes from the hook down, relative to the stage.
struct RopeShape {
    std::string name;
    std::vector<glm::vec2> nodes;
};

struct SolverResult {
    bool ok = false;              // target cleared (all pins knocked), or the whole level played
    std::string reason;           // why not
    long liveFrame = -1;          // frame the target went live
    long clearFrame = -1;         // frame of its clear (the level's clear when target is -1)
    int cuts = 0;                 // swipes that cut something
    std::vector<SwipeEntry> entries;  // the target's entries up to its clear
    std::vector<RopeShape> ropes;     // probe: the ropes of the target when it went live
    float gimmickCycle = 0.0f;        // probe: seconds until the target's timed gimmicks come round again
    nlohmann::json script = nlohmann::json::array();  // the whole run's pointer script, as played
    std::vector<std::string> errors;  // error lines of the run
    std::vector<long> stageLive, stageClear;  // per stage index: frames it went live and cleared (-1 not yet)

    nlohmann::json ToJson() const;
    static SolverResult FromJson(const nlohmann::json& j);
};

}  // namespace solver
