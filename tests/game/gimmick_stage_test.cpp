// Gimmicks inside a real stage: they start when their stage is live, and a retry builds them again
// as they were made, whatever they had done.
#include "GimmickFixture.h"
#include "game/gimmick/CannonObj.h"
#include "game/gimmick/ExplosionBox.h"
#include "game/gimmick/ObjStopper.h"
#include "game/gimmick/SliderObj.h"
#include "game/gimmick/WoodenBox.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

using nlohmann::json;

namespace {
// Two pins on a block, and one of each kind of gimmick.
std::string GimmickStageTemplate() {
    json pins = json::array();
    for (int i = 0; i < 2; ++i)
        pins.push_back({{"template", "stages/parts/pin.json"}, {"name", "pin" + std::to_string(i)},
                        {"position", {5.0 + i, -5.5, 0}}});
    auto g = [](const char* name, const char* t, double x, double y) {
        return json{{"template", std::string("templates/gimmick/") + t + ".json"}, {"name", name}, {"position", {x, y, 0}}};
    };
    json stopper = {{"name", "Held"},
                    {"components", {{{"type", "ObjStopper"}}}},
                    {"children", {g("Crate", "box", -6, 6)}}};
    json stage = {
        {"name", "Stage"},
        {"components",
         {{{"type", "Stage"}, {"fields", {{"ropeParent", {{"ref", "/Ropes"}}}, {"targetParent", {{"ref", "/Targets"}}}}}}}},
        {"children",
         {{{"template", "templates/stage/block.json"}, {"name", "Block"}, {"position", {0, -6, 0}}, {"scale", {16, 1, 2}}},
          {{"name", "Targets"}, {"components", {{{"type", "TargetParent"}}}}, {"children", pins}},
          {{"name", "Ropes"}},
          {{"name", "Gimmicks"},
           {"children",
            {g("Crate", "wooden_box", -3, -4), g("Explosive", "explosion_box", 0, -4.7), g("Cannon", "cannon", -6, 0),
             g("Slider", "slider", -3, 4), stopper}}}}}};
    return WriteTempAsset("gimmick_stage_" + std::to_string(::getpid()) + ".json", stage.dump(1));
}
}  // namespace

TEST_F(GimmickTest, GimmicksStartWithTheirStageAndARetryBuildsThemAgainAsTheyWereMade) {
    std::string stage = GimmickStageTemplate();
    BuildScene(WriteLevelTable("gimmick_normal", "Normal", 2, 2, stage),
               WriteLevelTable("gimmick_bonus", "Bonus", 2, 1, stage));
    NoInterstitialsDue();
    Frames(2);
    platform::SceneObject* root = current().gameObject();
    auto* held = root->GetComponentInChildren<ObjStopper>()->gameObject()->GetComponentInChildren<platform::Rigidbody>();
    // Live from the first frame: the stopper has let go, the cannon fires.
    EXPECT_FALSE(held->isKinematic());
    EXPECT_EQ(Count("ObjStopper", "release"), 1);
    Frames(120);
    auto* cannon = root->GetComponentInChildren<CannonObj>();
    EXPECT_GT(cannon->ShotCount(), 2);
    root->GetComponentInChildren<WoodenBox>()->Break();
    root->GetComponentInChildren<ExplosionBox>()->Detonate();
    float slid = root->GetComponentInChildren<SliderObj>()->transform().position().x;
    EXPECT_GT(slid, -2.0f);
    for (const auto& line : Events("gimmick")) EXPECT_EQ(line["stage_id"], current().MyId());

    manager().Retry();
    Frames(1);
    root = current().gameObject();
    EXPECT_FALSE(root->GetComponentInChildren<WoodenBox>()->IsBroken());
    auto* bomb = root->GetComponentInChildren<ExplosionBox>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->HasExploded());
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    cannon = root->GetComponentInChildren<CannonObj>();
    EXPECT_LE(cannon->ShotCount(), 1);
    EXPECT_TRUE(cannon->IsFiring());
    EXPECT_LT(root->GetComponentInChildren<SliderObj>()->transform().position().x, -2.5f);
    EXPECT_EQ(Count("ObjStopper", "release"), 2);
    // The old cannon fires no more: its shots of the retried stage are gone with it.
    int shots = 0;
    for (auto* c : scene().FindObjectsOfType<CannonObj>()) shots += c->ShotCount();
    EXPECT_EQ(shots, cannon->ShotCount());

    // The next stage is built while this one is cleared, held still until it has slid in.
    ClearCurrentStage();
    Frames(5);
    Stage* next = nullptr;
    for (Stage* st : scene().FindObjectsOfType<Stage>())
        if (st != &current()) next = st;
    ASSERT_NE(next, nullptr);
    platform::Ref<platform::Rigidbody> nextHeld(
        next->gameObject()->GetComponentInChildren<ObjStopper>()->gameObject()->GetComponentInChildren<platform::Rigidbody>());
    EXPECT_TRUE(nextHeld->isKinematic());
    EXPECT_EQ(next->gameObject()->GetComponentInChildren<CannonObj>()->ShotCount(), 0);
    RunUntilLive();
    ASSERT_TRUE(nextHeld);
    EXPECT_FALSE(nextHeld->isKinematic());
}
