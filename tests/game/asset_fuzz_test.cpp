// Mutated copies of the shipped JSON assets through the loaders the game reads them with: stages and
// templates (loaded and instantiated), level and spawner tables, the physics settings and the string
// table. Every document either loads or is refused with a LoadError naming it; none may abort, hang
// or trip the sanitizers. PINCUT_FUZZ_CASES sets the number of cases of all shards together
// (default 20000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "framework/placement/SpawnerTable.h"
#include "game/stage/LevelTable.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsSettings.h"
#include "support/EngineFixture.h"
#include "support/PrefsFolder.h"
#include "ui/localisation/LangSet.h"

namespace fs = std::filesystem;
using platform::Json;

namespace {

enum class Loader { Template, LevelTable, SpawnerTable, Physics, Strings };

struct Seed {
    std::string path;
    Loader loader;
    Json doc;
};

std::vector<Seed> ShippedSeeds() {
    std::vector<Seed> seeds;
    auto add = [&](const std::string& folder, Loader loader) {
        fs::path root = platform::Resources::FullPath(folder);
        std::vector<fs::path> files;
        for (auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            // By name, not through the links the test build merges the asset folders with.
            std::string rel = (fs::path(folder) / file.lexically_relative(root)).generic_string();
            if (rel.find("/solutions/") != std::string::npos) continue;  // pointer scripts, not templates
            seeds.push_back({rel, loader, platform::Resources::ReadJson(rel)});
        }
    };
    add("stages/normal", Loader::Template);
    add("stages/bonus", Loader::Template);
    add("stages/parts", Loader::Template);
    add("templates", Loader::Template);
    add("levels", Loader::LevelTable);
    add("Spawner", Loader::SpawnerTable);
    seeds.push_back({"settings/physics.json", Loader::Physics, platform::Resources::ReadJson("settings/physics.json")});
    seeds.push_back({"strings/strings.json", Loader::Strings, platform::Resources::ReadJson("strings/strings.json")});
    return seeds;
}

// The values a mutation puts in place of another: every JSON type, the edges of the number types
// the fields hold, and references and paths that lead nowhere.
Json OddValue(std::mt19937& rng, const std::string& self) {
    // clang-format off
    static const Json odd[] = {nullptr, true, false, 0, -1, 7, 1.5, -0.0, 1e308, -1e308, 3.5e38, 1e39,
                               2147483648LL, -2147483649LL, 9223372036854775807LL, 18446744073709551615ULL,
                               -9.3e18, 1e19, "", "x", "NaN", "Infinity", "Normal", "StageObject",
                               Json::array(), Json::object(), Json::array({1, 2}), Json::array({0, 0, 0}),
                               Json::array({1e39, 0, 0}), Json{{"ref", "Nope"}}, Json{{"ref", "/"}},
                               Json{{"ref", "../x"}}, Json{{"id", 123456}}, "no/such/file.json",
                               "../outside.json", "/etc/passwd"};
    // clang-format on
    std::uniform_int_distribution<size_t> pick(0, std::size(odd) + 2);
    size_t n = pick(rng);
    if (n < std::size(odd)) return odd[n];
    if (n == std::size(odd)) return self;  // the document's own path: a cycle where a template is read
    // Nesting, sometimes past what any loader accepts.
    Json deep = 1;
    int levels = std::uniform_int_distribution<int>(20, 140)(rng);
    for (int i = 0; i < levels; ++i) deep = Json::array({deep});
    return deep;
}

const char* const kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                             "children", "template", "overrides", "dontDestroyOnLoad", "type", "enabled",
                             "fields", "ref", "stageList", "levelInfoList", "entries", "English", "gravity",
                             "solver", "unknownKey"};

// Every value of the document, depth first, with its parent (null at the root).
void Collect(Json& node, Json* parent, std::vector<std::pair<Json*, Json*>>& out) {
    out.emplace_back(&node, parent);
    if (node.is_structured())
        for (auto& child : node) Collect(child, &node, out);
}

void MutateTree(Json& doc, std::mt19937& rng, const std::string& self) {
    std::vector<std::pair<Json*, Json*>> nodes;
    Collect(doc, nullptr, nodes);
    auto [node, parent] = nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:  // a value of another type or out of range
            *node = OddValue(rng, self);
            break;
        case 1:  // a key or an element missing
            if (node->is_object() && !node->empty()) {
                auto it = node->begin();
                std::advance(it, std::uniform_int_distribution<size_t>(0, node->size() - 1)(rng));
                node->erase(it.key());
            } else if (node->is_array() && !node->empty()) {
                node->erase(std::uniform_int_distribution<size_t>(0, node->size() - 1)(rng));
            }
            break;
        case 2:  // an extra key, known or not
            if (node->is_object())
                (*node)[kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng)]] =
                    OddValue(rng, self);
            break;
        case 3:  // a template that is missing, elsewhere, or this very document
            if (node->is_object()) (*node)["template"] = std::bernoulli_distribution(0.5)(rng) ? Json(self) : OddValue(rng, self);
            break;
        case 4:  // a reference to a node that may not be there
            if (node->is_object()) {
                static const char* names[] = {"Model", "/Model", "Nope", "", "/", "Model/Nope", "#0", "../Model"};
                (*node)["target"] = Json{{"ref", names[std::uniform_int_distribution<size_t>(0, 7)(rng)]}};
            }
            break;
    }
}

// Damage to the text itself: a number beyond a double, a cut, a stray byte.
void MutateText(std::string& text, std::mt19937& rng) {
    if (text.empty()) return;
    size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng);
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: {
            size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos) text.insert(digit, "1e999");
            break;
        }
        case 1:
            text.resize(at);
            break;
        case 2:
            text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            break;
        case 3:
            text.insert(at, std::string(200, '['));
            break;
    }
}

// The cases run in shards, so the test command runs them side by side.
constexpr int kShards = 4;

class AssetFuzzTest : public EngineTest, public ::testing::WithParamInterface<int> {
  protected:
    ScopedDataFolder data_;
};

// Loads the document at `path` as the game would; a LoadError must name it. A template is built;
// when `activate`, its objects' creation hooks run too and they are destroyed with the next frame,
// else it is dropped unstarted.
void LoadAs(Loader loader, const std::string& path, platform::Scene& scene, bool activate) {
    switch (loader) {
        case Loader::Template: {
            auto t = platform::Resources::Load<platform::Template>(path);
            if (platform::SceneObject* obj = platform::InstantiateNode(t->root(), path, nullptr)) {
                if (!activate) {
                    scene.Discard(obj);
                    break;
                }
                scene.Activate(obj);
                platform::Destroy(obj);
            }
            break;
        }
        case Loader::LevelTable:
            platform::Resources::Load<LevelTable>(path);
            break;
        case Loader::SpawnerTable:
            platform::Resources::Load<Vornik::SpawnerTable>(path);
            break;
        case Loader::Physics:
            platform::Resources::Load<platform::PhysicsSettings>(path);
            break;
        case Loader::Strings:
            Vornik::LoadLangTable(path);
            break;
    }
}

}  // namespace

TEST_P(AssetFuzzTest, MutatedAssetsLoadOrAreRefusedNamingTheFile) {
    const char* env = std::getenv("PINCUT_FUZZ_CASES");
    const int cases = (env ? std::atoi(env) : 20000) / kShards;
    const int shard = GetParam();
    std::vector<Seed> seeds = ShippedSeeds();
    ASSERT_GT(seeds.size(), 60u);
    std::mt19937 rng(20261223 + shard);
    int refused = 0;
    for (int i = 0; i < cases; ++i) {
        const Seed& seed = seeds[std::uniform_int_distribution<size_t>(0, seeds.size() - 1)(rng)];
        std::string path = "tmp_tests/fuzz" + std::to_string(shard) + "/" + seed.path;
        Json doc = seed.doc;
        int mutations = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int m = 0; m < mutations; ++m) MutateTree(doc, rng, path);
        std::string text = doc.dump();
        if (std::bernoulli_distribution(0.2)(rng)) MutateText(text, rng);

        auto full = platform::Resources::FullPath(path);
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary | std::ios::trunc) << text;
        platform::Resources::Forget(path);

        auto start = std::chrono::steady_clock::now();
        try {
            // Every eighth tree is started and run for a frame: the hooks see the loaded values.
            bool activate = i % 8 == 0;
            LoadAs(seed.loader, path, scene(), activate);
            if (activate) Frames(1);
        } catch (const platform::LoadError& e) {
            ++refused;
            if (e.file() != path) {
                ADD_FAILURE() << "shard " << shard << " case " << i << " (" << seed.path << "): the error names " << e.file() << ": "
                              << e.what() << "\n" << text.substr(0, 2000);
                break;
            }
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 5.0) {
            ADD_FAILURE() << "shard " << shard << " case " << i << " (" << seed.path << ") took " << seconds << " s\n" << text.substr(0, 2000);
            break;
        }
    }
    // Most mutations break something; a fuzz that is never refused is not reaching the checks.
    EXPECT_GT(refused, cases / 4);
    std::printf("%d cases, %d refused\n", cases, refused);
    fs::remove_all(platform::Resources::FullPath("tmp_tests/fuzz" + std::to_string(shard)));
}

INSTANTIATE_TEST_SUITE_P(Shards, AssetFuzzTest, ::testing::Range(0, kShards));
