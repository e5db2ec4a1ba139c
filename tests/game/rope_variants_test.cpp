// The rope variants: each one built from the game's rope template with its own type, hanging the
// game's ball, and what sets it apart from the plain rope.
#include <gtest/gtest.h>

#include <functional>

#include "game/rope/AirRope.h"
#include "game/rope/Ball.h"
#include "game/rope/LastRopePoint.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/stage/StopJudgement.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

struct Built {
    SceneObject* root = nullptr;
    Rope3D* rope = nullptr;
    Ball* ball = nullptr;
};

class RopeVariantTest : public EngineTest {
  protected:
    // The rope template with `ropeType` in place of the plain rope (and `rendererType` for its
    // renderer), holding the ball three units below its hook, in one tree as a stage holds them.
    Built Build(const std::string& ropeType, const std::string& rendererType, const nlohmann::json& fields,
                float rendererTurn) {
        nlohmann::json rope = Resources::ReadJson("templates/rope/rope3d.json");
        rope["components"][0]["type"] = ropeType;
        for (auto& c : rope["children"][0]["components"])
            if (c["type"] == "RopeRenderer") c["type"] = rendererType;
        rope["children"][0]["rotation"] = {0, 0, rendererTurn};
        std::string path = WriteTempAsset("variant_" + ropeType + "_" + rendererType + ".json", rope.dump());
        nlohmann::json f = fields;
        f["hangTargetTrans"] = {{"ref", "/Ball"}};
        nlohmann::json tree = {
            {"name", "Case"},
            {"children",
             // Caught ropes decide for themselves whether the ball is judged.
             {{{"template", "templates/ball/ball.json"},
               {"name", "Ball"},
               {"position", {0, 3, 0}},
               {"components", {{{"type", "Ball"}, {"fields", {{"hasStopJudgement", false}}}}}}},
              {{"template", path},
               {"name", "Rope"},
               {"position", {0, 6, 0}},
               {"components", {{{"type", ropeType}, {"fields", f}}}}}}}};
        Built b;
        b.root = Instantiate(*Template::FromJson(tree, "variant case"));
        b.rope = b.root->transform().Find("Rope")->gameObject()->GetComponent<Rope3D>();
        b.ball = b.root->transform().Find("Ball")->gameObject()->GetComponent<Ball>();

        return b;
    }
    static std::vector<SceneObject*> Nodes(Rope3D* rope) {
        std::vector<SceneObject*> out;
        for (auto& e : *rope->nodeList)
            if (e && e->GetComponent<RopePoint>()) out.push_back(e.get());
        return out;
    }
};

TEST_F(RopeVariantTest, EachVariantDoesWhatSetsItApart) {
    struct Case {
        const char* type;
        const char* renderer;
        nlohmann::json fields;
        float rendererTurn;
        bool buildsOnEnable;
        std::function<void(Built&)> check;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"AirRope", "RopeRenderer", {{"addStopJudgement", true}}, 0, false,
         [](Built& b) {
             // Caught in flight: the body keeps its speed, is judged from now on, and the rope
             // swings freely at the hook.
             EXPECT_NEAR(b.ball->myRb->velocity().x, 5.0f, 1e-4f);
             EXPECT_EQ(b.ball->gameObject()->GetComponents<StopJudgement>().size(), 1u);
             EXPECT_TRUE(b.ball->HasStopJudgement());
             auto* first = (*b.rope->nodeList)[0]->GetComponent<HingeJoint>();
             ASSERT_NE(first, nullptr);
             EXPECT_FALSE(first->useLimits());
         }},
        {"AutoSwingRope3D", "RopeRenderer", {{"swingPower", 40}, {"isSwingInfinity", true}}, 0, false,
         [](Built& b) {
             auto nodes = Nodes(b.rope);
             ASSERT_FALSE(nodes.empty());
             auto* last = nodes.back()->GetComponent<LastRopePoint>();
             ASSERT_NE(last, nullptr);
             EXPECT_EQ(last->power, 40);
         }},
        {"BothObjRope", "RopeRenderer", nlohmann::json::object(), 0, true,
         [](Built& b) {
             // Both end nodes are let through other ropes; the ones between are not.
             auto nodes = Nodes(b.rope);
             ASSERT_GE(nodes.size(), 3u);
             const int through = Layers::NameToLayer("TransparentToRope");
             EXPECT_EQ(nodes.front()->layer(), through);
             EXPECT_EQ(nodes.back()->layer(), through);
             for (size_t i = 1; i + 1 < nodes.size(); ++i) EXPECT_NE(nodes[i]->layer(), through) << i;
         }},
        {"DirectRope3D", "DirectRopeRenderer", nlohmann::json::object(), 90, true,
         [](Built& b) {
             // Drawn in the turned renderer's frame: a rope hanging straight down runs along +x.
             auto* line = b.rope->ropeRenderer->gameObject()->GetComponent<LineRenderer>();
             ASSERT_GE(line->positionCount(), 2);
             glm::vec3 end = line->GetPosition(line->positionCount() - 1);
             EXPECT_LT(end.x, -2.0f);
             EXPECT_NEAR(end.y, 0.0f, 0.2f);
         }},
        {"InstantRope3D", "RopeRenderer", nlohmann::json::object(), 0, true,
         [](Built& b) {
             // Built before its renderer was made, and drawn all the same.
             auto* line = b.rope->ropeRenderer->gameObject()->GetComponent<LineRenderer>();
             EXPECT_EQ(line->positionCount(), static_cast<int>(b.rope->nodeList->size()));
             EXPECT_GE(line->positionCount(), 2);
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Built b = Build(c.type, c.renderer, c.fields, c.rendererTurn);
        ASSERT_NE(b.rope, nullptr);
        ASSERT_NE(b.ball, nullptr);
        // The variants that build themselves have their chain once enabled; the others wait for
        // the stage to build them.
        EXPECT_EQ(!Nodes(b.rope).empty(), c.buildsOnEnable);
        b.ball->myRb->SetVelocity({5, 0, 0});
        if (!c.buildsOnEnable) b.rope->CreateNode();
        ASSERT_FALSE(Nodes(b.rope).empty());
        EXPECT_TRUE(b.ball->IsHang());
        std::vector<SceneObject*> before = Nodes(b.rope);
        // Enabled again, a self-building rope keeps its chain.
        b.rope->gameObject()->SetActive(false);
        b.rope->gameObject()->SetActive(true);
        EXPECT_EQ(Nodes(b.rope), before);
        Frames(1);
        c.check(b);
        Destroy(b.root);
        Frames(1);
    }
}

}  // namespace
