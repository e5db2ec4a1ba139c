/*
 * Turns the outcomes of played cut plans into figures for how hard a stage is, and those figures
 * into a JSON table. WidestWindow groups the plans into rows with RowKey, walks each row in delay
 * order and keeps the longest run of wins it meets. ReportJson takes stages measured beforehand
 * and sums them by level while it writes their rows. Nothing is kept between calls.
 */
#include "app/solver/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace solver {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

double Round(double v, double unit) { return std::round(v / unit) * unit; }

// A plan's description with one cut's delay left out: the row it belongs to for that cut.
std::string RowKey(const CutPlan& plan, int cut) {
    // The delay is overwritten with the same -1 in each plan, so plans that agree in everything
    // else Describe prints get the same text.
    CutPlan masked = plan;
    masked.cuts[cut].delay = -1;
    return masked.Describe();
}
}  // namespace

TimingWindow WidestWindow(const std::vector<CutPlan>& plans, const std::vector<bool>& won) {
    TimingWindow best;
    size_t maxCuts = 0;
    for (const auto& p : plans) maxCuts = std::max(maxCuts, p.cuts.size());
    for (size_t cut = 0; cut < maxCuts; ++cut) {
        std::map<std::string, std::vector<size_t>> rows;
        for (size_t k = 0; k < plans.size() && k < won.size(); ++k)
            if (plans[k].cuts.size() > cut) rows[RowKey(plans[k], static_cast<int>(cut))].push_back(k);
        for (auto& [key, row] : rows) {
            std::sort(row.begin(), row.end(),
                      [&](size_t a, size_t b) { return plans[a].cuts[cut].delay < plans[b].cuts[cut].delay; });
            auto delay = [&](size_t i) { return static_cast<double>(plans[row[i]].cuts[cut].delay); };
            for (size_t i = 0; i < row.size();) {
                if (!won[row[i]]) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j + 1 < row.size() && won[row[j + 1]]) ++j;
                // Halfway to the losing neighbours; at an end of the row, as far as halfway inward.
                const size_t n = row.size();
                auto half = [&](size_t a) { return (delay(a + 1) - delay(a)) / 2; };
                double before = i > 0 ? half(i - 1) : (n > 1 ? half(0) : 0.0);
                double after = j + 1 < n ? half(j) : (n > 1 ? half(n - 2) : 0.0);
                // With delays 0, 8, 16 and 24 where 8 and 16 win, the run spans 8 frames and gains
                // 4 on each side: 16 frames, about 0.27 s. A row of one plan gives 0.
                double seconds = (delay(j) - delay(i) + before + after) * kFrameSeconds;
                // A window of 0 s still counts as the first find, so a lone winner gets its plan
                // and cut named; on a tie the earlier find stays.
                if (seconds > best.seconds || best.cut < 0) {
                    best.seconds = seconds;
                    best.plan = plans[row[(i + j) / 2]].Describe();
                    best.cut = static_cast<int>(cut);
                }
                i = j + 1;
            }
        }
    }
    return best;
}

nlohmann::json ReportJson(const std::vector<StageDifficulty>& stages) {
    using nlohmann::json;
    json rows = json::array();
    struct Sum {
        LevelRef level;
        int stages = 0, solved = 0;
        double share = 0, window = 0;
    };
    std::vector<Sum> levels;
    for (const auto& s : stages) {
        rows.push_back({{"template", s.templatePath},
                        {"level", s.level.Name()},
                        {"stage", s.index},
                        {"solved", s.solved},
                        {"cuts", s.cuts},
                        {"plans", s.plans},
                        {"winningPlans", s.winning},
                        {"winningShare", Round(s.share(), 0.001)},
                        {"timingWindowSeconds", Round(s.window.seconds, 0.01)},
                        {"windowPlan", s.window.plan}});
        auto it = std::find_if(levels.begin(), levels.end(), [&](const Sum& l) { return l.level == s.level; });
        // insert may move the vector's elements, so the iterator is taken from its result.
        if (it == levels.end()) it = levels.insert(levels.end(), Sum{s.level});
        ++it->stages;
        it->solved += s.solved ? 1 : 0;
        it->share += s.share();
        // A stage with no winning plan adds 0 here and still counts in the level's average.
        it->window += s.window.seconds;
    }
    json perLevel = json::array();
    for (const auto& l : levels)
        perLevel.push_back({{"level", l.level.Name()},
                            {"stages", l.stages},
                            {"solved", l.solved},
                            {"winningShare", Round(l.share / l.stages, 0.001)},
                            {"timingWindowSeconds", Round(l.window / l.stages, 0.01)}});
    return {{"stages", rows}, {"levels", perLevel}};
}

}  // namespace solver
