#pragma once
// How hard a stage is, as the solver measures it: of the cut plans it tries with as many cuts as the
// stage needs, the share that clears it, and how long the widest stretch of time is over which one
// winning plan may be started (or its next cut made) and still win.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/solver/SolverJob.h"

namespace solver {

struct TimingWindow {
    double seconds = 0.0;  // 0 when no plan wins
    std::string plan;      // a winning plan in the middle of that stretch
    int cut = -1;          // which of its cuts is timed there
};

// Plans that differ only in the delay of one cut form a row, their delays in order; the window of a
// run of winning delays reaches halfway to the neighbouring delays that lose (an end of the row
// reaches as far beyond its delay as halfway to the one inside it). `won[k]` is plans[k]'s outcome.
TimingWindow WidestWindow(const std::vector<CutPlan>& plans, const std::vector<bool>& won);

struct StageDifficulty {
    std::string templatePath;
    LevelRef level;
    int index = 0;
    bool solved = false;
    int cuts = 0;     // cuts of the plans measured
    int plans = 0;    // plans tried
    int winning = 0;  // of them, the ones that cleared the stage
    TimingWindow window;
    double share() const { return plans > 0 ? static_cast<double>(winning) / plans : 0.0; }
};

// The report's table: one row per stage, then one per level with the averages over its stages.
nlohmann::json ReportJson(const std::vector<StageDifficulty>& stages);

}  // namespace solver
