#include "app/solver/Candidates.h"

#include <algorithm>
#include <iterator>

namespace solver {

namespace {
// Waits in frames (1/60 s). A swing of these ropes takes one to three seconds.
// A swing's window can be a few frames wide, so single cuts are tried every 8 frames.
constexpr int kFirstWaitStep = 8, kFirstWaitMax = 240;
constexpr int kPairFirstWaits[] = {0, 16, 32, 48, 64, 96};
constexpr int kPairGaps[] = {0, 12, 24, 40, 60, 90, 120, 150};
constexpr int kTripleFirstWaits[] = {0, 45};
constexpr int kTripleGaps[] = {0, 25, 60};
constexpr float kSingleHeights[] = {0.35f, 0.7f};
constexpr float kHeight = 0.4f;
// The longest gimmick cycle waited through, in frames.
constexpr int kCycleWaitMax = 600;

int CycleFrames(float seconds) {
    return std::min(kCycleWaitMax, static_cast<int>(seconds * 60.0f + 0.5f));
}
}  // namespace

std::vector<CutPlan> Candidates(const std::vector<RopeShape>& ropes, int cuts, float gimmickCycle) {
    std::vector<CutPlan> out;
    const int n = static_cast<int>(ropes.size());
    const int cycle = CycleFrames(gimmickCycle);
    if (cuts == 1) {
        for (int wait = 0; wait <= std::max(kFirstWaitMax, cycle); wait += kFirstWaitStep)
            for (float along : kSingleHeights)
                for (const auto& r : ropes) out.push_back({{{r.name, along, wait}}});
    } else if (cuts == 2) {
        std::vector<int> firsts(std::begin(kPairFirstWaits), std::end(kPairFirstWaits));
        // Through one cycle of the gimmicks, in quarters.
        for (int q = 1; q < 4 && cycle > 0; ++q) firsts.push_back(cycle * q / 4);
        for (int first : firsts)
            for (int gap : kPairGaps)
                for (int a = 0; a < n; ++a)
                    for (int b = 0; b < n; ++b)
                        if (a != b || n == 1)
                            out.push_back({{{ropes[a].name, kHeight, first}, {ropes[b].name, kHeight, gap}}});
    } else if (cuts == 3) {
        for (int first : kTripleFirstWaits)
            for (int gap1 : kTripleGaps)
                for (int gap2 : kTripleGaps)
                    for (int a = 0; a < n; ++a)
                        for (int b = 0; b < n; ++b)
                            for (int c = 0; c < n; ++c)
                                if ((a != b && b != c && a != c) || n == 1)
                                    out.push_back({{{ropes[a].name, kHeight, first},
                                                    {ropes[b].name, kHeight, gap1},
                                                    {ropes[c].name, kHeight, gap2}}});
    }
    return out;
}

}  // namespace solver
