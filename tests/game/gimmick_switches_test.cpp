// Switches and what they act on, and the two pickups: a one-shot switch fires once, a plain one on
// every entry; a wall vanishes; a lucky box or chest key is collected once by a body or a pin,
// flies away and tells the stage manager, and is not shown when the level already has it.
#include "GimmickFixture.h"
#include "framework/placement/BaseEffect.h"
#include "game/gimmick/BaseSwitchTarget.h"
#include "game/gimmick/ChestKeyObj.h"
#include "game/gimmick/DisappearWall.h"
#include "game/gimmick/KeyCannonObj.h"
#include "game/gimmick/LuckyBoxObj.h"
#include "game/gimmick/SwitchButton.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

using platform::SceneObject;

namespace {
// Remembers in which order the targets of a switch were set off.
std::vector<int> g_order;
class CountingTarget : public BaseSwitchTarget {
  public:
    PLATFORM_COMPONENT_NAME(CountingTarget)
    int number = 0;
    int played = 0;
    void PlayAnimation() override {
        ++played;
        g_order.push_back(number);
    }
};
PLATFORM_COMPONENT(CountingTarget)

CountingTarget* MakeTarget(int number) {
    auto* t = platform::CreateObject("Target")->AddComponent<CountingTarget>();
    t->number = number;
    return t;
}
}  // namespace

TEST_F(GimmickTest, AOneShotSwitchSetsOffItsTargetsInOrderOnceAndAPlainOneOnEveryEntry) {
    for (bool oneOnly : {true, false}) {
        SCOPED_TRACE(oneOnly);
        g_order.clear();
        SceneObject* obj = Place("templates/gimmick/switch_button.json", {oneOnly ? -5.0f : 5.0f, 0, 0});
        auto* button = obj->GetComponent<SwitchButton>();
        button->isOneOnly = oneOnly;
        CountingTarget* a = MakeTarget(1);
        CountingTarget* b = MakeTarget(2);
        button->switchTargetList = {b, a};
        SceneObject* ball = Body(obj->transform().position() + glm::vec3(0, 0.3f, 0), {0, 0, 0});
        SceneObject* pin = Body(obj->transform().position() + glm::vec3(0, 3, 0), {0, 0, 0}, "Target");
        Frames(3);
        EXPECT_EQ(g_order, (std::vector<int>{2, 1}));
        EXPECT_EQ(obj->GetComponent<platform::Collider>()->enabled(), !oneOnly);
        // Out and in again, then a pin comes in.
        ball->transform().Translate({0, 5, 0});
        Frames(3);
        ball->transform().Translate({0, -5, 0});
        pin->transform().SetPosition(obj->transform().position() + glm::vec3(0.4f, 0.3f, 0));
        Frames(3);
        button->OnHittedEnter(ball);  // a touch the physics did not see
        EXPECT_EQ(a->played, oneOnly ? 1 : 4);
        EXPECT_EQ(b->played, oneOnly ? 1 : 4);
        // Anything else never sets it off.
        int before = a->played;
        button->OnHittedEnter(platform::CreateObject("Untagged"));
        EXPECT_EQ(a->played, before);
    }
}

TEST_F(GimmickTest, AButtonSinksOneUnitInHalfASecondAndItsWallVanishes) {
    SceneObject* obj = Place("templates/gimmick/switch_button.json", {0, 0, 0});
    auto* button = obj->GetComponent<SwitchButton>();
    SceneObject* wallObj = Place("templates/gimmick/disappear_wall.json", {4, 2, 0});
    button->switchTargetList = {wallObj->GetComponent<DisappearWall>()};
    SceneObject* resting = Body({4, 3.0f, 0}, {0, 0, 0}, "StageObject", 0.5f, true);
    Frames(20);
    EXPECT_NEAR(resting->transform().position().y, 3.0f, 0.05f);  // held up by the wall
    button->OnHittedEnter(resting);
    EXPECT_FALSE(wallObj->activeSelf());
    EXPECT_EQ(Count("DisappearWall", "vanish"), 1);
    EXPECT_EQ(Count("SwitchButton", "switch"), 1);
    Frames(15);
    float y = obj->transform().position().y;
    EXPECT_LT(y, -0.3f);
    EXPECT_GT(y, -0.7f);
    Frames(30);
    EXPECT_NEAR(obj->transform().position().y, -1.0f, 1e-4f);
    EXPECT_LT(resting->transform().position().y, 1.0f);  // it fell once the wall was gone
}

class PickupTest : public GimmickTest {
  protected:
    void SetUp() override {
        GimmickTest::SetUp();
        BuildDefaultScene();
        Frames(2);
    }
};

TEST_F(PickupTest, APinCollectsAChestKeyOnceAndTheLevelHoldsItsKeySoASecondKeyIsNotShown) {
    SceneObject* obj = Place("templates/gimmick/chest_key.json", {0, 0, 0});
    auto* key = obj->GetComponent<ChestKeyObj>();
    Frames(2);
    ASSERT_TRUE(obj->activeSelf());
    EXPECT_FALSE(manager().HasChestKey());
    EXPECT_TRUE(key->effect->IsPlaying());  // the idle sparkle
    Body({0, 0.2f, 0}, {0, 0, 0}, "Target");
    Frames(2);
    EXPECT_TRUE(key->IsCollected());
    EXPECT_TRUE(manager().HasChestKey());
    ASSERT_EQ(Count("ChestKeyObj", "pickup"), 1);
    EXPECT_EQ(Events("gimmick").back().value("item", ""), "chest_key");
    EXPECT_FALSE(obj->GetComponent<platform::Collider>()->enabled());
    key->OnHittedEnter(Body({0, 0.2f, 0}, {0, 0, 0}));
    EXPECT_EQ(Count("ChestKeyObj", "pickup"), 1);
    // Up four units and a turn in 0.3 s, gone 0.2 s later.
    Frames(18);
    EXPECT_NEAR(obj->transform().position().y, 4.0f, 0.05f);
    EXPECT_TRUE(obj->activeSelf());
    Frames(14);
    EXPECT_FALSE(obj->activeSelf());
    SceneObject* second = Place("templates/gimmick/chest_key.json", {3, 0, 0});
    Frames(1);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(PickupTest, BodiesAndPinsCollectPickupsByTagOrLayerAndNothingElseDoes) {
    struct Case {
        const char* tag;
        const char* layer;
        bool collects;
    };
    for (const Case& c : {Case{"StageObject", "Default", true}, Case{"Target", "Default", true},
                          Case{"Untagged", "StageObject", true}, Case{"Block", "Block", false},
                          Case{"Untagged", "Default", false}}) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.layer);
        SceneObject* obj = Place("templates/gimmick/lucky_box.json", {0, 0, 0});
        Frames(1);
        SceneObject* other = platform::CreateObject("Other");
        other->SetTag(c.tag);
        other->SetLayer(std::max(0, platform::Layers::NameToLayer(c.layer)));
        obj->GetComponent<LuckyBoxObj>()->OnHittedEnter(other);
        EXPECT_EQ(obj->GetComponent<LuckyBoxObj>()->IsCollected(), c.collects);
        platform::Destroy(obj);
    }
}

TEST_F(PickupTest, ALuckyBoxSpinsIsCollectedHoldsASecondAtScaleZeroAndHidesOnceTheLevelHasOne) {
    SceneObject* obj = Place("templates/gimmick/lucky_box.json", {0, 0, 0});
    auto* box = obj->GetComponent<LuckyBoxObj>();
    Frames(30);
    EXPECT_GT(std::abs(glm::dot(box->model->transform().forward(), glm::vec3(1, 0, 0))), 0.2f);  // turned about up
    Body({0, 0.2f, 0}, {0, 0, 0});
    Frames(2);
    EXPECT_TRUE(box->IsCollected());
    EXPECT_TRUE(manager().HasLuckyBox());
    ASSERT_EQ(Count("LuckyBoxObj", "pickup"), 1);
    EXPECT_EQ(Events("gimmick").back().value("item", ""), "lucky_box");
    EXPECT_GT(box->getEffect->MyEffect()->particleCount(), 0);
    Frames(32);
    EXPECT_NEAR(obj->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(obj->activeSelf());  // held at scale zero
    Frames(60);
    EXPECT_FALSE(obj->activeSelf());
    SceneObject* second = Place("templates/gimmick/lucky_box.json", {3, 0, 0});
    Frames(1);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(PickupTest, AKeyCannonsKeyIsCollectedByTheBallItHitsAndLaterKeysOfTheLevelAreNotShown) {
    SceneObject* obj = Place("templates/gimmick/key_cannon.json", {0, 0, 0});
    auto* cannon = obj->GetComponent<KeyCannonObj>();
    cannon->maxCountOfSpawn = 10;
    cannon->Active();
    auto* keys = cannon->keySpawner.get();
    for (int i = 0; i < 600 && keys->PoolSize() == 0; ++i) Frames(1);
    ASSERT_EQ(keys->PoolSize(), 1);
    SceneObject* key = keys->GetCurrentActiveObjList()[0];
    EXPECT_FALSE(key->GetComponent<ChestKeyObj>()->IsCollected());
    // A ball in its way.
    Body(key->transform().position() + glm::vec3(0, 1.2f, 0), {0, 0, 0});
    for (int i = 0; i < 60 && !manager().HasChestKey(); ++i) Frames(1);
    EXPECT_TRUE(manager().HasChestKey());
    EXPECT_EQ(Count("ChestKeyObj", "pickup"), 1);
    // The second burst fires the same key from the pool: the level holds its key, so it stays hidden.
    for (int i = 0; i < 600 && cannon->ShotCount() < 7; ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(keys->PoolSize(), 1);
    EXPECT_TRUE(keys->GetCurrentActiveObjList().empty());
}

class LevelEndTest : public GimmickTest {
  protected:
    // Plays a one-stage level in which a ball collects `pickup`, clears it, and returns the panels shown.
    std::vector<std::string> CollectAndClear(const std::string& pickup) {
        BuildDefaultScene(1);
        NoInterstitialsDue();
        Frames(2);
        SceneObject* obj = Place("templates/gimmick/" + pickup + ".json", {0, 0, 0});
        obj->transform().SetParent(&current().transform(), true);
        Body({0, 0.2f, 0}, {0, 0, 0});
        Frames(2);
        ClearCurrentStage();
        Frames(static_cast<int>(ThisStageManager::kLevelClearPause * 60) + 2);  // past the pause on the last knock
        std::vector<std::string> shown;
        for (const auto& e : Events("panel"))
            if (e.value("shown", false)) shown.push_back(e.value("panel", ""));
        return shown;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    }
};

TEST_F(LevelEndTest, ALuckyBoxCollectedInTheLevelOpensTheBoxRoomWhenItEnds) {
    auto shown = CollectAndClear("lucky_box");
    EXPECT_TRUE(manager().HasLuckyBox());
    EXPECT_TRUE(Has(shown, "BoxRoom"));  // the room leads on to the level-clear screen
}

TEST_F(LevelEndTest, AChestKeyCollectedInTheLevelIsHeldWhenTheLevelIsCleared) {
    auto shown = CollectAndClear("chest_key");
    EXPECT_TRUE(manager().HasChestKey());
    EXPECT_FALSE(Has(shown, "BoxRoom"));
    EXPECT_EQ(Events("level_clear").size(), 1u);
}
