/*
 * Turns jobs and results into JSON and back, and builds the short texts that name a plan or a
 * level. Each writer has a reader that relies on the same key names, so a key has to change on
 * both sides at once. Pointer scripts in a job, and a result's entries, pass through one shared
 * checked reader. Bad input leaves the readers as an exception, never as a partly filled object.
 */
#include "app/solver/SolverJob.h"

#include <cstdio>
#include <stdexcept>

namespace solver {

using nlohmann::json;

// Starting from an explicit array makes an empty script come out as []; a default json is null,
// which EntriesFromJson rejects.
json ToJson(const std::vector<SwipeEntry>& entries) {
    json out = json::array();
    // Lists of pairs led by a string become objects, while the two numbers of world stay an array:
    // {"frame":12,"phase":"down","world":[0.5,2.0]}.
    for (const auto& e : entries)
        out.push_back({{"frame", e.frame}, {"phase", e.phase}, {"world", {e.world.x, e.world.y}}});
    return out;
}

std::vector<SwipeEntry> EntriesFromJson(const json& j, const std::string& what) {
    if (!j.is_array()) throw std::runtime_error(what + ": a script is a JSON array of entries");
    std::vector<SwipeEntry> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        // Errors point at the entry by its zero-based index: a second entry without a frame gives
        // "job known: [1].frame: missing or not an integer".
        const std::string where = what + ": [" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer())
            throw std::runtime_error(where + ".frame: missing or not an integer");
        SwipeEntry s;
        s.frame = e["frame"].get<long>();
        // A missing phase reads as empty text, which the next check refuses.
        s.phase = e.value("phase", "");
        if (s.phase != "down" && s.phase != "move" && s.phase != "up")
            throw std::runtime_error(where + ".phase: must be down, move or up");
        // Only an up may leave out its point, and it then keeps (0, 0); a point that is present is
        // checked for every phase.
        if (e.contains("world")) {
            const json& w = e["world"];
            if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number())
                throw std::runtime_error(where + ".world: must be [x, y]");
            s.world = {w[0].get<float>(), w[1].get<float>()};
        } else if (s.phase != "up") {
            throw std::runtime_error(where + ".world: missing");
        }
        out.push_back(s);
    }
    return out;
}

std::string CutPlan::Describe() const {
    std::string out;
    for (const auto& c : cuts) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s%s@%.2f+%d", out.empty() ? "" : " ", c.rope.c_str(), c.along, c.delay);
        out += buf;
    }
    return out.empty() ? "no cut" : out;
}

// The index is printed as stored, so index 0 reads "level 0".
std::string LevelRef::Name() const { return (bonus ? "bonus " : "level ") + std::to_string(index); }

json SolverJob::ToJson() const {
    json j;
    j["level"] = {{"bonus", level.bonus}, {"index", level.index}};
    j["known"] = json::array();
    // The namespace is needed because the member ToJson hides the free function here.
    for (const auto& k : known) j["known"].push_back(solver::ToJson(k));
    j["target"] = target;
    // The key is written only when a plan is set, so FromJson can tell no plan from a plan without
    // cuts, which is stored as [].
    if (plan) {
        json cuts = json::array();
        for (const auto& c : plan->cuts) cuts.push_back({{"rope", c.rope}, {"along", c.along}, {"delay", c.delay}});
        j["plan"] = cuts;
    }
    if (entries) j["entries"] = solver::ToJson(*entries);
    j["probeOnly"] = probeOnly;
    j["settleFrames"] = settleFrames;
    j["directCut"] = directCut;
    j["onlyStage"] = onlyStage;
    j["retryLoses"] = retryLoses;
    return j;
}

// level, known and target must be present or at() throws; the settings read with value() may be
// absent.
SolverJob SolverJob::FromJson(const json& j) {
    SolverJob job;
    job.level.bonus = j.at("level").at("bonus").get<bool>();
    job.level.index = j.at("level").at("index").get<int>();
    for (const auto& k : j.at("known")) job.known.push_back(EntriesFromJson(k, "job known"));
    job.target = j.at("target").get<int>();
    if (j.contains("plan")) {
        CutPlan plan;
        for (const auto& c : j["plan"])
            plan.cuts.push_back({c.at("rope").get<std::string>(), c.at("along").get<float>(), c.at("delay").get<int>()});
        job.plan = plan;
    }
    if (j.contains("entries")) job.entries = EntriesFromJson(j["entries"], "job entries");
    job.probeOnly = j.value("probeOnly", false);
    // This repeats the default in SolverJob, so the two have to change together.
    job.settleFrames = j.value("settleFrames", 480L);
    job.directCut = j.value("directCut", false);
    job.onlyStage = j.value("onlyStage", "");
    job.retryLoses = j.value("retryLoses", false);
    return job;
}

json SolverResult::ToJson() const {
    json j;
    j["ok"] = ok;
    j["reason"] = reason;
    j["liveFrame"] = liveFrame;
    j["clearFrame"] = clearFrame;
    j["cuts"] = cuts;
    j["entries"] = solver::ToJson(entries);
    json ropesJson = json::array();
    for (const auto& r : ropes) {
        json nodes = json::array();
        for (const auto& n : r.nodes) nodes.push_back({n.x, n.y});
        ropesJson.push_back({{"name", r.name}, {"nodes", nodes}});
    }
    j["ropes"] = ropesJson;
    j["gimmickCycle"] = gimmickCycle;
    j["script"] = script;
    j["errors"] = errors;
    j["stageLive"] = stageLive;
    j["stageClear"] = stageClear;
    return j;
}

// Only ok, entries and ropes are required; the other keys fall back to the defaults of a fresh
// SolverResult.
SolverResult SolverResult::FromJson(const json& j) {
    SolverResult r;
    r.ok = j.at("ok").get<bool>();
    r.reason = j.value("reason", "");
    r.liveFrame = j.value("liveFrame", -1L);
    r.gimmickCycle = j.value("gimmickCycle", 0.0f);
    r.clearFrame = j.value("clearFrame", -1L);
    r.cuts = j.value("cuts", 0);
    r.entries = EntriesFromJson(j.at("entries"), "result entries");
    for (const auto& rj : j.at("ropes")) {
        RopeShape shape;
        shape.name = rj.at("name").get<std::string>();
        for (const auto& n : rj.at("nodes")) shape.nodes.push_back({n[0].get<float>(), n[1].get<float>()});
        r.ropes.push_back(shape);
    }
    // Kept as raw JSON, without the entry checks applied to entries above.
    r.script = j.value("script", json::array());
    for (const auto& e : j.value("errors", json::array())) r.errors.push_back(e.get<std::string>());
    r.stageLive = j.value("stageLive", std::vector<long>{});
    r.stageClear = j.value("stageClear", std::vector<long>{});
    return r;
}

}  // namespace solver
