// Pooled placement through the object putter, and the map object's tweens.
#include "framework/placement/MapObject.h"
#include "framework/placement/ObjectPutter.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <unistd.h>

using namespace platform;
using Vornik::MapObject;
using Vornik::ObjectPutter;
using Vornik::ObjectType;
using Vornik::SpawnerType;

namespace {
// The process id keeps test runs going on side by side from overwriting each other's assets. The
// suffix is five characters long, and the missing-type test below cuts exactly that many off to
// get the table's name.
std::string Unique(const std::string& name) {
    return name + "_" + std::to_string(::getpid()) + ".json";
}

// A putter with an effect table holding a cut effect, and no ball anywhere.
ObjectPutter* MakePutter() {
    // Written from the inside out: the effect's path goes into the table's entry, and the table's
    // path into the putter's list, so each file has to exist before the next one names it.
    std::string effect = WriteTempAsset(Unique("cut_effect"), R"({"name": "CutEffect",
        "components": [{"type": "MapObject"}]})");
    std::string table = WriteTempAsset(Unique("SpawnerTable_Effect"), R"({"spawnerType": "Effect",
        "infoList": [{"type": "CutEffect", "template": ")" + effect + R"("}]})");
    // Present but empty, so a lookup under MapObject finds a table without an entry. Rope, by
    // contrast, gets no table at all; the missing-type test needs both situations.
    std::string mapTable = WriteTempAsset(Unique("SpawnerTable_MapObject"), R"({"spawnerType": "MapObject",
        "infoList": []})");
    auto t =
        Template::FromJson(nlohmann::json::parse(R"({"name": "Putter", "components": [{"type": "ObjectPutter",
        "fields": {"tableList": [")" + table + R"(", ")" +
                                                 mapTable + R"("]}}]})"),
                           "test");
    return Instantiate(*t)->GetComponent<ObjectPutter>();
}
}  // namespace

using PlacementTest = EngineTest;

// Follows one pool through two spawns, a return, a reuse, a disposable spawn and a sweep. The pool
// size counts idle and active objects alike, so it stays at 2 after the second spawn.
TEST_F(PlacementTest, PooledEffectsAreReusedOnceDeactivated) {
    ObjectPutter* putter = MakePutter();
    // The template names no parent, so this one was given to the putter as it was instantiated.
    EXPECT_EQ(putter->transform().parent()->gameObject()->name(), "LevelDesign");
    SceneObject* first = putter->PutObject(SpawnerType::Effect, ObjectType::CutEffect, false);
    SceneObject* second = putter->PutObject(SpawnerType::Effect, ObjectType::CutEffect, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    Vornik::Spawner* spawner = putter->GetSpawner(ObjectType::CutEffect);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->gameObject()->name(), "CutEffectSpawner");
    EXPECT_EQ(first->GetComponent<MapObject>()->MyObjectType(), ObjectType::CutEffect);
    EXPECT_EQ(putter->CountAllCurrentActiveObj(SpawnerType::Effect), 2);
    spawner->Remove(first);
    // The same pointer has to come back. A pool that built a new object instead would also report
    // a size of 3 on the next line.
    EXPECT_EQ(putter->PutObject(SpawnerType::Effect, ObjectType::CutEffect, false), first);
    EXPECT_EQ(spawner->PoolSize(), 2);
    // A disposable one belongs to no pool.
    SceneObject* loose = putter->PutObject(SpawnerType::Effect, ObjectType::CutEffect, true);
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(spawner->PoolSize(), 2);
    putter->RemoveAllOnSpawnerType(SpawnerType::Effect);
    EXPECT_EQ(putter->CountAllCurrentActiveObj(SpawnerType::Effect), 0);
}

// Two ways to get a null object: a table without the type logs one error, a spawner type without a
// table logs nothing.
TEST_F(PlacementTest, AMissingTypeLogsTheErrorAndAMissingTableIsSilent) {
    ObjectPutter* putter = MakePutter();
    log_->Clear();
    EXPECT_EQ(putter->PutObject(SpawnerType::MapObject, ObjectType::Ball, false), nullptr);
    // An assertion rather than an expectation, because back() below needs at least one line.
    ASSERT_EQ(log_->Count(Log::Level::Error), 1u);
    std::string table = Unique("SpawnerTable_MapObject");
    // The message carries the file name without folder or suffix: SpawnerTable_MapObject_123.json
    // is logged as SpawnerTable_MapObject_123.
    EXPECT_EQ(log_->lines().back().text, "error. has't Ball in " + table.substr(0, table.size() - 5));
    log_->Clear();
    EXPECT_EQ(putter->PutObject(SpawnerType::Rope, ObjectType::RubberRope, false), nullptr);
    EXPECT_EQ(log_->Count(Log::Level::Error), 0u);
}

// The target is reached inside the call itself, but the action waits for the next frame, so a
// caller can finish its own work before its callback runs.
TEST_F(PlacementTest, AZeroLengthTweenEndsOnTheFirstFrame) {
    auto* m = CreateObject("Mover")->AddComponent<MapObject>();
    Frames(1);
    int finished = 0;
    m->MoveWorldPos(glm::vec3(3, 0, 0), 0.0f, [&] { ++finished; });
    EXPECT_EQ(m->MyWorldPos(), glm::vec3(3, 0, 0));
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(PlacementTest, ASecondMoveContinuesFromWhereTheFirstGotAndDropsItsAction) {
    auto* m = CreateObject("Mover")->AddComponent<MapObject>();
    int firstDone = 0, secondDone = 0;
    m->MoveWorldPos(glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), 1.0f, [&] { ++firstDone; });
    // At sixty frames a second, 29 steps of a steady one-second move give x = 4.83 and 30 steps
    // give 5; the tolerance of 0.2 takes either.
    Frames(29);  // half way
    float halfway = m->MyWorldPos().x;
    EXPECT_NEAR(halfway, 5.0f, 0.2f);
    // This overload takes no start and goes on from the current position.
    m->MoveWorldPos(glm::vec3(0, 10, 0), 0.5f, [&] { ++secondDone; });
    Frames(1);
    EXPECT_LT(m->MyWorldPos().x, halfway);  // from there towards the new target
    EXPECT_GT(m->MyWorldPos().y, 0.0f);
    // A full second outlasts the new move and also what was left of the first, so a first action
    // still at zero was dropped and is not merely late.
    Frames(60);
    EXPECT_EQ(m->MyWorldPos(), glm::vec3(0, 10, 0));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    // The channels are independent: scaling does not stop a move.
    m->MoveLocalPos(glm::vec3(0, 0, 0), glm::vec3(4, 0, 0), 0.5f, nullptr);
    // Both half-second tweens need 30 frames and get 40. Neither has an action to call at its end.
    m->ChangeScale(glm::vec3(2.0f), 0.5f, nullptr);
    Frames(40);
    EXPECT_EQ(m->MyLocalPos(), glm::vec3(4, 0, 0));
    EXPECT_EQ(m->MyScale(), glm::vec3(2.0f));
}

namespace {
// Remembers what its object ran into and what it passed through.
class ContactLog : public MapObject {
  public:
    PLATFORM_COMPONENT_NAME(ContactLog)
    std::vector<std::string> collided, hit;
    // Names are copied at the moment of contact, so the lists stay readable if the other object is
    // destroyed later.
    void OnCollidedEnter(SceneObject* other) override { collided.push_back(other ? other->name() : "?"); }
    void OnHittedEnter(SceneObject* other) override { hit.push_back(other ? other->name() : "?"); }
};
PLATFORM_COMPONENT(ContactLog)
}  // namespace

// A dynamic box drops from y = 2 through a trigger at 0.5 onto a static floor at -2.
TEST_F(PlacementTest, TwoDimensionalContactsAndTriggersReachTheMapObjectWithTheOtherObject) {
    auto box = [&](const char* name, glm::vec2 at, bool trigger, bool dynamic) {
        SceneObject* o = CreateObject(name);
        o->transform().SetPosition(glm::vec3(at, 0));
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetBodyType(dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        return o;
    };
    SceneObject* falling = box("Falling", {0, 2}, false, true);
    auto* log = falling->AddComponent<ContactLog>();
    box("Gate", {0, 0.5f}, true, false);
    box("Floor", {0, -2}, false, false);
    // Even the whole four units between the centres take about 0.9 s at a gravity of 9.81, so 1.5
    // s leaves time for both contacts.
    Frames(90);
    // Comparing the whole list also proves that the gate reported once and that the floor did not
    // count as a trigger. For collisions the first entry is enough, as a bounce may add more.
    EXPECT_EQ(log->hit, std::vector<std::string>{"Gate"});
    ASSERT_FALSE(log->collided.empty());
    EXPECT_EQ(log->collided.front(), "Floor");
}
