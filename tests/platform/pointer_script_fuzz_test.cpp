// Mutated pointer scripts, made from the shipped solutions: every one is either a script of
// whole frames and finite points, or refused with a load error that names its file. Nothing else
// escapes, and nothing crashes (the test command runs this under the sanitizers).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/input/PointerScript.h"

using nlohmann::json;
using platform::PointerScript;

namespace {

class Mutator {
  public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    json Value() {
        // clang-format off
        switch (Below(22)) {
            case 0: return nullptr;
            case 1: return Below(2) == 0;
            case 2: return -1;
            case 3: return 0;
            case 4: return std::numeric_limits<std::int64_t>::max();
            case 5: return std::numeric_limits<std::int64_t>::min();
            case 6: return std::numeric_limits<std::uint64_t>::max();
            case 7: return 1e308;
            case 8: return -1e300;
            case 9: return 3.5e38;  // just past the largest float
            case 10: return std::numeric_limits<double>::quiet_NaN();
            case 11: return std::numeric_limits<double>::infinity();
            case 12: return 1e-320;
            case 13: return 2.5;
            case 14: return "down";
            case 15: return "up";
            case 16: return "move";
            case 17: return "";
            case 18: return json::array({Below(2000), Below(2000)});
            case 19: return json::array({1e308, nullptr});
            case 20: return json::object({{"frame", Below(100)}});
            default: return Deep(Below(300) + 1);
        }
        // clang-format on
    }

    // One change somewhere in the document: a value replaced, a member or element removed, a known
    // or unknown member added, an element doubled.
    void Mutate(json& doc) {
        std::vector<json*> nodes;
        Collect(doc, nodes);
        json& at = *nodes[static_cast<size_t>(Below(static_cast<int>(nodes.size())))];
        static const char* kKeys[] = {"frame", "phase", "x", "y", "world", "extra"};
        switch (Below(5)) {
            case 0:
                at = Value();
                break;
            case 1:
                if (at.is_object() && !at.empty()) {
                    auto it = at.begin();
                    std::advance(it, Below(static_cast<int>(at.size())));
                    at.erase(it);
                } else if (at.is_array() && !at.empty()) {
                    at.erase(at.begin() + Below(static_cast<int>(at.size())));
                }
                break;
            case 2:
                if (at.is_object()) at[kKeys[Below(6)]] = Value();
                break;
            case 3:
                if (at.is_array() && !at.empty()) at.push_back(at[static_cast<size_t>(Below(static_cast<int>(at.size())))]);
                break;
            default:
                if (at.is_array()) at.push_back(Value());
                break;
        }
    }

    // Byte damage to the text: cut short, a character changed, a character put in.
    void Damage(std::string& text) {
        if (text.empty()) return;
        size_t at = static_cast<size_t>(Below(static_cast<int>(text.size())));
        static const char kChars[] = "{}[]\",:0-e.\\\xff";
        switch (Below(3)) {
            case 0: text.resize(at); break;
            case 1: text[at] = kChars[Below(sizeof kChars - 1)]; break;
            default: text.insert(at, 1, kChars[Below(sizeof kChars - 1)]); break;
        }
    }

  private:
    static void Collect(json& j, std::vector<json*>& out) {
        out.push_back(&j);
        if (j.is_structured())
            for (auto& child : j) Collect(child, out);
    }
    json Deep(int depth) {
        json j = Below(2) ? json::array() : json::object();
        for (int i = 0; i < depth; ++i) j = Below(2) ? json::array({j}) : json::object({{"world", j}});
        return j;
    }
    std::mt19937 rng_;
};

// What a played script may hold: frames from 0 and points that are numbers.
void ExpectPlayable(const PointerScript& script, const std::string& doc) {
    for (const auto& e : script.entries()) {
        EXPECT_GE(e.frame, 0) << doc;
        if (e.screen) {
            EXPECT_TRUE(std::isfinite(e.screen->x) && std::isfinite(e.screen->y)) << doc;
        }
        if (e.world) {
            EXPECT_TRUE(std::isfinite(e.world->x) && std::isfinite(e.world->y)) << doc;
        }
    }
}

}  // namespace

TEST(PointerScriptFuzzTest, TwentyThousandMutatedScriptsArePlayableOrRefusedNamingTheirFile) {
    std::vector<json> seeds;
    for (const auto& f : std::filesystem::directory_iterator(std::string(PINCUT_SOURCE_DIR) + "/assets/stages/solutions"))
        if (f.path().extension() == ".json") seeds.push_back(json::parse(std::ifstream(f.path())));
    ASSERT_FALSE(seeds.empty());
    const std::string dir = (std::filesystem::path(::testing::TempDir()) /
                             ("pincut-pointer-fuzz-" + std::to_string(::getpid())))
                                .string();
    std::filesystem::create_directories(dir);

    Mutator m(1234);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        json doc = seeds[static_cast<size_t>(m.Below(static_cast<int>(seeds.size())))];
        for (int k = m.Below(4) + 1; k > 0; --k) m.Mutate(doc);
        const std::string file = dir + "/case" + std::to_string(i) + ".json";
        std::string text = doc.dump();
        const bool asText = m.Below(4) == 0;  // a quarter go through the file as damaged text
        if (asText) m.Damage(text);
        try {
            PointerScript script = [&] {
                if (!asText) return PointerScript::FromJson(doc, file);
                std::ofstream(file) << text;
                return PointerScript::LoadFile(file);
            }();
            ExpectPlayable(script, text.substr(0, 400));
            ++accepted;
        } catch (const platform::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "case " << i << " escaped as " << e.what() << ": " << text.substr(0, 400);
        }
        if (asText) std::filesystem::remove(file);
        if (HasFailure()) break;
    }
    std::filesystem::remove_all(dir);
    // Both outcomes were met many times: the mutations reach past the first check.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}
