// The shipped stages' ropes as a player sees them: each drawn from its hook, an endless swing
// within the stage's frame with its rope smooth.
#include <cmath>

#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "game/GameSetup.h"
#include "game/rope/AirRope.h"
#include "game/rope/Balloon.h"
#include "game/rope/BaseHook.h"
#include "game/rope/BaseRope.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/Rope3D.h"
#include "game/stage/GameServices.h"
#include "game/stage/LevelTable.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace {

class ShippedRopeTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    // The game scene on a level's first stage, with no input.
    Stage& Open(int level, bool bonus = false) {
        Vornik::LevelManager::StoreLevel(level);
        GameServices::SaveBool(ThisStageManager::IsBonusStageKey, bonus);
        GameServices::SaveInt(ThisStageManager::BonusStageIdKey, bonus ? level : 0);
        engine().LoadSceneNow("game");
        Frames(2);
        return *ThisStageManager::Get()->CurrentStage();
    }

    // On screen, how far each rope of the live stage starts from its hook, in pixels.
    void ExpectRopesStartAtTheirHooks(const std::string& where) {
        auto* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (BaseRope* rope : current().gameObject()->GetComponentsInChildren<BaseRope>()) {
            // An air rope has nothing to draw until its ring ties a flying body to it.
            if (dynamic_cast<AirRope*>(rope) && !rope->hangTargetTrans) continue;
            // A balloon's string hangs from the balloon itself, which floats; every other rope has a hook.
            platform::Transform* anchor = &rope->transform();
            if (!dynamic_cast<Balloon*>(rope)) {
                auto* hook = rope->gameObject()->GetComponentInChildren<BaseHook>();
                ASSERT_NE(hook, nullptr) << where << " " << rope->gameObject()->name();
                anchor = &hook->transform();
            }
            ASSERT_TRUE(rope->ropeRenderer && rope->ropeRenderer->line) << where;
            platform::LineRenderer& line = *rope->ropeRenderer->line;
            ASSERT_GT(line.positionCount(), 1) << where << " " << rope->gameObject()->name();
            glm::vec3 first = rope->ropeRenderer->transform().position() + line.GetPosition(0);
            glm::vec3 a = camera->WorldToScreenPoint(first);
            glm::vec3 b = camera->WorldToScreenPoint(anchor->position());
            EXPECT_LT(glm::length(glm::vec2(a) - glm::vec2(b)), 3.0f)
                << where << " " << rope->gameObject()->name() << ": rope starts at (" << a.x << ", " << a.y
                << "), its anchor at (" << b.x << ", " << b.y << ")";
        }
    }

    void CheckEveryStageOf(const std::string& table, bool bonus) {
        auto levels = LevelTable::LoadAsset(table);
        ASSERT_TRUE(levels);
        for (int level = 0; level < levels->MaxLevel(); ++level) {
            Open(level, bonus);
            int stages = static_cast<int>(levels->levelInfoList[level].stageList.size());
            for (int k = 0; k < stages; ++k) {
                Frames(30);
                ExpectRopesStartAtTheirHooks(table + " level " + std::to_string(level) + " stage " +
                                             std::to_string(k));
                if (k + 1 == stages) break;
                ClearCurrentStage();
                RunUntilLive();
            }
        }
    }
};

TEST_F(ShippedRopeTest, EveryRopeIsDrawnFromItsHook) {
    CheckEveryStageOf("levels/NormalLevelTable.json", false);
    CheckEveryStageOf("levels/BonusLevelTable.json", true);
}

TEST_F(ShippedRopeTest, AnEndlessSwingTurnsBackWhereItStartedWithItsRopeInOrder) {
    // Level 5 opens on a ball swinging from a rope with no cut.
    Stage& stage = Open(4);
    auto ropes = stage.gameObject()->GetComponentsInChildren<Rope3D>();
    ASSERT_EQ(ropes.size(), 1u);
    Rope3D& rope = *ropes[0];
    ASSERT_TRUE(rope.isSwingInfinity);
    platform::SceneObject* ball = rope.hangTargetTrans.get();
    ASSERT_NE(ball, nullptr);
    glm::vec2 hook = rope.HookPos();
    float startY = ball->transform().position().y;
    float highest = -1e9f, lowest = 1e9f;
    int folds = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frames(1);
        glm::vec3 p = ball->transform().position();
        highest = std::max(highest, p.y);
        lowest = std::min(lowest, p.y);
        // Each node lies further from the hook than the one above it: no kink folds back.
        float last = -1.0f;
        for (auto& node : *rope.nodeList) {
            if (!node) continue;
            float d = glm::length(glm::vec2(node->transform().position()) - hook);
            if (d < last - 0.05f) ++folds;
            last = d;
        }
    }
    // It keeps swinging (not damped out) ...
    EXPECT_LT(lowest, startY - 1.0f);
    // ... and never climbs near its hook: the ball stays below it by more than its size.
    EXPECT_LT(highest, hook.y - 1.5f);
    EXPECT_EQ(folds, 0);
}

}  // namespace
