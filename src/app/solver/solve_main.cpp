// pincut-solve: searches swipes that clear the game's stages, in headless games.
#include <cstdio>

#include "app/solver/Solver.h"
#include "app/solver/WorkerPool.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = solver::SolveOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pincut-solve: %s\n%s", error.c_str(), solver::SolveOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(solver::SolveOptions::Usage(), stdout);
        return 0;
    }
    if (!options->playJob.empty()) return solver::RunChildJob(options->playJob, options->resultFile, options->dataDir);
    return solver::RunSolver(*options);
}
