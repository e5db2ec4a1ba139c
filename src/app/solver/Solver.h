#pragma once
// pincut-solve: proves that stages can be cleared by searching swipes in headless games.
//
// Every stage is solved where the player meets it: in its level, played from the title, after the
// stages before it were cleared with their own solutions. A stage's solution is kept as the pointer
// entries that cleared it, counted from the frame it went live and placed relative to its position,
// so it stays valid when the stages before it are solved differently. Known solutions (--known) are
// tried first; the search runs only where they no longer clear the stage.
#include <optional>
#include <string>
#include <vector>

#include "app/solver/SolverJob.h"

namespace solver {

struct SolveOptions {
    bool all = false;
    std::vector<std::string> templates;  // asset paths ("stages/level00_0.json") or files under assets/
    std::string knownDir;                // solutions to try first
    std::string outDir = "solutions";    // where the winning scripts go
    std::string reportFile;              // where the difficulty table goes (empty: no report)
    std::string stageFile;               // one stage file solved alone, its plan printed
    int jobs = 0;                        // games at once; 0: one per usable core
    int maxCuts = 3;
    bool directCut = false;
    bool help = false;

    static std::optional<SolveOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

// One stage's outcome, as printed.
struct StageOutcome {
    std::string templatePath;
    LevelRef level;
    int index = 0;
    bool solved = false;
    int cuts = 0;
    long liveFrame = -1, clearFrame = -1;
    std::string how;  // "known" or the plan that won
    std::string reason;
    std::vector<SwipeEntry> entries;
    std::string Line() const;
};

// Runs the solver; returns the exit status (non-zero when a stage is unsolved).
int RunSolver(const SolveOptions& options);

// The file name a stage's solution is kept under: "stages/normal/level00_0.json" -> "normal_level00_0.json".
std::string SolutionName(const std::string& templatePath);

}  // namespace solver
