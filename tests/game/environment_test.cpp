// The colour sets chosen by the level number and the materials stage objects take from them.
#include <gtest/gtest.h>

#include "StageFixture.h"

#include "framework/environment/EnvironmentManager.h"
#include "framework/manager/LevelManager.h"
#include "game/gimmick/BaseBlock.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"

using Vornik::EnvironmentManager;

namespace {

// Stands in a colour of all minus ones for a missing material, so that comparing it with a schema
// colour fails as an ordinary expectation instead of dereferencing null.
glm::vec4 ColorOf(const EnvironmentManager::MaterialPtr& m) {
    return m ? m->color() : glm::vec4(-1.0f);
}

// Takes the first BaseBlock found under the stage and reads the material its renderer shares. A
// missing block, renderer or material gives the same minus-one colour as ColorOf.
glm::vec4 BlockColorIn(Stage& stage) {
    auto* block = stage.gameObject()->GetComponentInChildren<BaseBlock>(true);
    auto* renderer =
        block ? block->gameObject()->GetComponentInChildren<platform::MeshRenderer>(true) : nullptr;
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : glm::vec4(-1.0f);
}

class EnvironmentTest : public StageTest {};

// The expected indices follow from the level: the normal one is level / 3 wrapped at five sets,
// the crown one is level wrapped at four. Level 7 gives 7 / 3 = 2 and 7 % 4 = 3; level 15 gives 5,
// which wraps to 0, and 15 % 4 = 3.
TEST_F(EnvironmentTest, TheLevelNumberPicksANormalSetEveryThreeLevelsAndACrownSetEveryLevel) {
    auto env = platform::Resources::Load<Vornik::Environment>(EnvironmentManager::kDefaultEnvironment);
    // The list sizes are checked first because the wrapped indices in the cases hold only for five
    // normal and four crown sets.
    ASSERT_EQ(env->colorSchema.normalColorList.size(), 5u);
    ASSERT_EQ(env->colorSchema.crownColorList.size(), 4u);
    ASSERT_FALSE(env->colorSchema.bonusColorList.empty());
    struct Case {
        int level, normal, crown;
    };
    for (Case c : {Case{0, 0, 0}, Case{7, 2, 3}, Case{15, 0, 3}}) {
        // The level is stored and the level manager initialised before the environment manager is
        // refreshed, so that the sets are picked for this case's level.
        Vornik::LevelManager::StoreLevel(c.level);
        Vornik::LevelManager::Instance()->Init();
        auto* manager = platform::CreateObject("Environment")->AddComponent<EnvironmentManager>();
        manager->myEnvironment = env;
        manager->Refresh();
        EXPECT_EQ(manager->NormalIndex(), c.normal) << c.level;
        EXPECT_EQ(manager->CrownIndex(), c.crown) << c.level;
        const auto& schema = env->colorSchema;
        EXPECT_EQ(ColorOf(manager->Block().normal), schema.normalColorList[c.normal].blockColor) << c.level;
        EXPECT_EQ(ColorOf(manager->Block().crown), schema.crownColorList[c.crown].blockColor) << c.level;
        EXPECT_EQ(ColorOf(manager->Background().bonus), schema.bonusColorList[0].backgroundColor) << c.level;
        // Each case makes its own manager, so the old one is destroyed and a frame run before the
        // next is created.
        platform::Destroy(manager->gameObject());
        Frames(1);
    }
}

TEST_F(EnvironmentTest, ARichStageSlidingInTakesTheCrownMaterialsWhileTheNormalOneIsInPlay) {
    std::string normal = WriteStageTemplate("env_normal", {"pin"});
    nlohmann::json rich = platform::Resources::ReadJson(WriteStageTemplate("env_rich", {"pin"}));
    // Only the first component's colour type is changed, so the rich stage otherwise has the same
    // make-up as the normal one.
    rich["components"][0]["fields"]["colorType"] = "Rich";
    std::string richPath = WriteTempAsset("env_rich_colour.json", rich.dump());
    nlohmann::json table =
        platform::Resources::ReadJson(WriteLevelTable("env_table", "Normal", 2, 2, normal));
    // Replaces the second stage of the first level, which gives one level that goes from a normal
    // stage to a rich one.
    table["levelInfoList"][0]["stageList"][1] = richPath;
    std::string tablePath = WriteTempAsset("env_table_mixed.json", table.dump());
    NoInterstitialsDue();
    BuildScene(tablePath, WriteLevelTable("env_bonus", "Bonus", 2, 1, normal));
    RunUntilLive();
    auto* environment = EnvironmentManager::Instance();
    ASSERT_NE(environment, nullptr);
    Stage& first = current();
    EXPECT_EQ(BlockColorIn(first), ColorOf(environment->Block().normal));
    ClearCurrentStage();
    Frames(1);
    Stage* next = manager().NextStage();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, &first);
    EXPECT_EQ(next->MyColorType(), ColorType::Rich);
    EXPECT_EQ(BlockColorIn(*next), ColorOf(environment->Block().crown));
    // The stage just cleared must keep its normal material while the next one already wears the
    // crown one.
    EXPECT_EQ(BlockColorIn(first), ColorOf(environment->Block().normal));
    EXPECT_NE(environment->Block().crown, environment->Block().normal);
}

}  // namespace
