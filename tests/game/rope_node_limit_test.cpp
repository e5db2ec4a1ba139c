// A rope or balloon whose chain would need more nodes than a stage may hold (its body moved far
// off, a huge addNodePoint) is left unbuilt with an error naming it, at once, instead of stalling
// the game while it spawns thousands of nodes. A chain at the limit still builds.
#include <string>

#include "GimmickFixture.h"
#include "game/rope/Balloon.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopePoint.h"
#include "game/stage/StageLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "rope_test_scene.h"

using platform::SceneObject;

namespace {

class RopeNodeLimitTest : public GimmickTest {};

TEST_F(RopeNodeLimitTest, AChainOverTheLimitIsLeftUnbuiltNamingTheRope) {
    const int limit = StageLimits::maxRopeNodes;
    struct Case {
        const char* name;
        bool balloon;
        float drop;  // from the hook down to the body
        int addNodePoint;
        bool builds;
    };
    // Bounds a little over the limit, so a missing check shows as a built chain, not a stall.
    const Case cases[] = {
        {"rope, body at the limit", false, float(limit), 0, true},
        {"rope, body one unit past the limit", false, float(limit) + 1.0f, 0, false},
        {"rope, body far below", false, 300.0f, 0, false},
        {"rope, many extra nodes", false, 2.0f, 400, false},
        {"balloon, string at the limit", true, Balloon::kNodeSpacing * (float(limit) - 0.5f), 0, true},
        {"balloon, body far below", true, 400.0f, 0, false},
        {"balloon, many extra nodes", true, 2.0f, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* body = Body({0, 0, 0}, glm::vec3(0));
        body->AddComponent<HangTarget3D>();
        glm::vec2 hook(0.0f, c.drop);
        platform::Log::Capture log;
        BaseRope* rope = nullptr;
        if (c.balloon) {
            auto* balloon =
                Place("templates/gimmick/balloon.json", glm::vec3(hook, 0.0f))->GetComponent<Balloon>();
            balloon->hangTargetTrans = body;
            balloon->addNodePoint = c.addNodePoint;
            balloon->PrepareRope();
            rope = balloon;
        } else {
            Rope3D* rope3d = RopeScene::MakeRope(hook, body, c.addNodePoint);
            ASSERT_NE(rope3d, nullptr);
            rope3d->CreateNode();
            rope = rope3d;
        }
        ASSERT_NE(rope, nullptr);
        bool hung = !body->GetComponent<HangTarget3D>()->jointList.empty();
        bool nodes = !rope->gameObject()->GetComponentsInChildren<RopePoint>().empty();
        EXPECT_EQ(nodes, c.builds);
        EXPECT_EQ(hung, c.builds);
        bool named =
            log.Contains("rope '" + rope->gameObject()->name() + "' would need", platform::Log::Level::Error);
        EXPECT_EQ(named, !c.builds);
        if (!c.builds) {
            EXPECT_TRUE(log.Contains("at most " + std::to_string(limit))) << "the limit is named";
        }
        Frames(1);
    }
}

}  // namespace
