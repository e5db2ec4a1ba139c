/*
 * Turns a JSON pointer script into a list of entries sorted by frame. LoadFile reads and parses
 * the text, then hands the value to FromJson, which checks and converts one entry at a time and
 * sends each coordinate through Number. The first broken rule throws a LoadError with the file and
 * the place in the array, so a script is returned complete or not at all.
 */
#include "platform/input/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/LoadError.h"

namespace platform {

namespace {

// Checks the value as a double before narrowing it, with `path` naming the place in the error:
// 1e39 is a valid double but above the float limit of about 3.4e38, so it is refused.
float Number(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_number() || !std::isfinite(j.get<double>()))
        throw LoadError(file, path, "wrong type, expected a number");
    // Points are floats: a number past their range would become infinite on the way in.
    if (std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        throw LoadError(file, path, "number out of range");
    return j.get<float>();
}

}  // namespace

PointerScript PointerScript::LoadFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw LoadError(file, "", "pointer script not found");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, which becomes a LoadError
    // here instead of the library's own exception.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) throw LoadError(file, "", "not valid JSON");
    return FromJson(j, file);
}

PointerScript PointerScript::FromJson(const nlohmann::json& j, const std::string& file) {
    PointerScript script;
    script.file_ = file;
    if (!j.is_array()) throw LoadError(file, "", "expected an array of pointer entries");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const auto& e = j[i];
        if (!e.is_object()) throw LoadError(file, at, "expected an object");
        // A misspelt key such as "frames" stops the load here instead of being dropped silently.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "frame" && it.key() != "phase" && it.key() != "x" && it.key() != "y" &&
                it.key() != "world")
                throw LoadError(file, at + "." + it.key(), "unknown field");
        PointerScriptEntry entry;
        if (!e.contains("frame")) throw LoadError(file, at + ".frame", "missing");
        // The library counts 30.0 as a float, so it is refused although it is whole.
        if (!e["frame"].is_number_integer() || e["frame"].get<long long>() < 0)
            throw LoadError(file, at + ".frame", "expected a frame number of 0 or more");
        entry.frame = static_cast<long>(e["frame"].get<long long>());
        if (!e.contains("phase") || !e["phase"].is_string())
            throw LoadError(file, at + ".phase", "expected \"down\", \"move\" or \"up\"");
        const std::string phase = e["phase"].get<std::string>();
        if (phase == "down")
            entry.phase = PointerScriptEntry::Phase::Down;
        else if (phase == "move")
            entry.phase = PointerScriptEntry::Phase::Move;
        else if (phase == "up")
            entry.phase = PointerScriptEntry::Phase::Up;
        else
            throw LoadError(file, at + ".phase", "unknown phase '" + phase + "', expected down, move or up");
        const bool hasX = e.contains("x"), hasY = e.contains("y"), hasWorld = e.contains("world");
        // The error names the absent half: x without y in the first entry reports "[0].y".
        if (hasX != hasY) throw LoadError(file, at + (hasX ? ".y" : ".x"), "x and y go together");
        if (hasX && hasWorld) throw LoadError(file, at + ".world", "give either x/y or world, not both");
        if (hasX) entry.screen = glm::vec2(Number(e["x"], file, at + ".x"), Number(e["y"], file, at + ".y"));
        if (hasWorld) {
            const auto& w = e["world"];
            if (!w.is_array() || w.size() != 2) throw LoadError(file, at + ".world", "expected [x, y]");
            entry.world =
                glm::vec2(Number(w[0], file, at + ".world[0]"), Number(w[1], file, at + ".world[1]"));
        }
        script.entries_.push_back(entry);
    }
    // The sort must be stable: a down and an up on the same frame would otherwise be free to swap.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace platform
