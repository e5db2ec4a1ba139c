// Stage limits: a stage that would cost the physics more than a frame can give, or that leaves the
// stage's space, is refused when its level table loads, with an error naming the file and object.
// The stages at the limits (assets/stages/test/limits_*.json) are accepted; pincut-bench times them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/stage/LevelTable.h"
#include "game/stage/StageLimits.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

using nlohmann::json;

namespace {

// This stage sits exactly on the body limit and the rope node limit, so a single extra body is
// enough to push it over.
constexpr const char* kRopes = "stages/test/limits_ropes.json";
// The pin stage may fall up to five bodies short of the limit. The cases that start from it move
// objects instead of adding them.
constexpr const char* kPins = "stages/test/limits_pins.json";

class StageLimitsTest : public EngineTest {};

// Looks among the direct children of `node` and returns a pointer into the tree, so writing
// through it edits the stage itself. A missing name gives nullptr, which the callers dereference
// unchecked: the names used must exist in the base stage. Adding to the same children array can
// invalidate the pointer.
json* Child(json& node, const std::string& name) {
    for (auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

json Pin(int i, double x) {
    return {{"template", "stages/parts/pin.json"}, {"name", "extra_" + std::to_string(i)}, {"position", {x, -10.5, 0}}};
}

// A rope from a hook right above `ball`'s place: no nodes, only the joint that holds the ball.
json ShortRope(int i, const std::string& ball, const json& at) {
    // The ref starts with "/" because the ball is not a child of the rope. The extra braces around
    // the component make an array holding one object.
    return {{"template", "templates/rope/rope3d.json"},
            {"name", "Short" + std::to_string(i)},
            {"position", at},
            {"components", {{{"type", "Rope3D"}, {"fields", {{"hangTargetTrans", {{"ref", "/" + ball}}}}}}}}};
}

}  // namespace

TEST_F(StageLimitsTest, TheStagesAtTheLimitsAreAccepted) {
    auto ropes = StageLimits::Of(*platform::Template::LoadAsset(kRopes));
    // Equality, not an upper bound: if a limit is raised, the stage file has to grow with it, or
    // it no longer tests the edge.
    EXPECT_EQ(ropes.bodies, StageLimits::maxBodies);
    EXPECT_EQ(ropes.longestRope, StageLimits::maxRopeNodes);
    auto pins = StageLimits::Of(*platform::Template::LoadAsset(kPins));
    EXPECT_GE(pins.bodies, StageLimits::maxBodies - 5);
    for (const char* stage : {kRopes, kPins}) EXPECT_NO_THROW(StageLimits::Check(*platform::Template::LoadAsset(stage)));
}

TEST_F(StageLimitsTest, AStageOverAnyLimitIsRefusedNamingTheFileAndWhere) {
    struct Case {
        const char* name;
        const char* base;
        std::function<void(json&)> edit;
        const char* message;
        // An empty string is found in every path, so the cases that leave it empty do not check
        // the place.
        const char* where;  // in the path of the error
    };
    const Case cases[] = {
        {"one body too many", kRopes, [](json& s) { (*Child(s, "Targets"))["children"].push_back(Pin(0, 5.0)); },
         "too many rigid bodies", ""},
        {"one joint too many", kRopes,
         [](json& s) {
             json at = (*Child(s, "Ball0"))["position"];
             // The base stage already has the full number of bodies, so the added ropes must bring
             // joints but no bodies; otherwise the body limit could be reported instead.
             for (int i = 0; i < 12; ++i) (*Child(s, "Ropes"))["children"].push_back(ShortRope(i, "Ball0", at));
         },
         "too many hinge joints", ""},
        {"a rope one node too long", kPins,
         [](json& s) {
             auto& ball = (*Child(s, "Ball0"))["position"];
             auto& hook = (*Child(*Child(s, "Ropes"), "Rope0"))["position"];
             // Puts the ball straight below the hook, half a unit further than the node limit
             // counted in units. With a hook at y = 2 and a limit of 20, the ball would go to
             // -18.5.
             ball = {hook[0].get<double>(), hook[1].get<double>() - StageLimits::maxRopeNodes - 0.5, 0};
         },
         "too many nodes", "fields.hangTargetTrans"},
        {"a ball a thousand units below its hook", kPins,
         [](json& s) { (*Child(s, "Ball0"))["position"] = {-6.0, -987.5, 0}; }, "too many nodes", "hangTargetTrans"},
        {"an object out of the stage's space", kPins,
         [](json& s) { (*Child(s, "Blocks"))["children"][0]["position"] = {StageLimits::maxExtent + 1, 0, 0}; },
         "too far from the stage's origin", "children[0].children[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, so that one case's edit does not carry over into the next.
        json stage = platform::Resources::ReadJson(c.base);
        c.edit(stage);
        // The name is just a label given to FromJson; no such file is written. It has to come back
        // unchanged in the error.
        std::string file = std::string("over_") + c.name + ".json";
        auto t = platform::Template::FromJson(stage, file);
        try {
            StageLimits::Check(*t);
            // Not FAIL, which would return from the test and skip the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const platform::LoadError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(e.path().find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST_F(StageLimitsTest, ALevelTableWithAStageOverTheLimitsDoesNotLoad) {
    json stage = platform::Resources::ReadJson(kPins);
    (*Child(stage, "Ball0"))["position"] = {-6.0, -987.5, 0};
    // The bad stage goes last in the second level, behind stages within the limits, so the loader
    // has to check beyond the first level and beyond the first stage of a level.
    std::string over = WriteTempAsset("limits_over_stage.json", stage.dump());
    json table = {{"levelType", "Normal"},
                  {"levelInfoList",
                   {{{"id", 0}, {"distance", 20}, {"stageList", {kPins}}},
                    {{"id", 1}, {"distance", 20}, {"stageList", {kRopes, over}}}}}};
    std::string path = WriteTempAsset("limits_table.json", table.dump());
    try {
        LevelTable::LoadAsset(path);
        FAIL() << "a table with a stage over the limits loaded";
    } catch (const platform::LoadError& e) {
        // The error must name the stage file, not the table that lists it.
        EXPECT_EQ(e.file(), over);
        EXPECT_NE(std::string(e.what()).find("too many nodes"), std::string::npos) << e.what();
    }
    // The same table without the bad stage loads, which shows that the refusal above came from
    // that stage and not from the table's form.
    std::string fine = WriteTempAsset("limits_fine_table.json",
                                      json{{"levelType", "Normal"},
                                           {"levelInfoList",
                                            {{{"id", 0}, {"distance", 20}, {"stageList", {kPins}}},
                                             {{"id", 1}, {"distance", 20}, {"stageList", {kRopes}}}}}}
                                          .dump());
    EXPECT_NO_THROW(LevelTable::LoadAsset(fine));
}
