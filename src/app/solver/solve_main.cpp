// pincut-solve: searches swipes that clear the game's stages, in headless games.
#include <cstdio>
#include <string_view>

#include "app/solver/Solver.h"
#include "app/solver/WorkerPool.h"

int main(int argc, char** argv) {
    // The solver starts its own worker processes this way.
    if (argc == 3 && std::string_view(argv[1]) == "--worker") return solver::RunWorker(argv[2]);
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
    return solver::RunSolver(*options);
}
