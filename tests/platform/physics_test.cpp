// The 3D physics components on Bullet: falling, rope chains, breaking joints, layers, triggers,
// contacts, queries, frozen axes, repeatability and compound bodies.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/IslandSolver.h"
#include "platform/physics/detail/BulletWorld.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Counts the physics hooks its object receives.
class Probe : public Component {
  public:
    // Each hook below adds to a counter or appends to a vector and touches nothing else, so a test
    // may attach a probe to a body without changing how the body moves.
    PLATFORM_COMPONENT_NAME(Probe)
    int contactEnter = 0, contactStay = 0, contactExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int jointBreaks = 0;
    // One entry is added for each enter call, in the order the hooks arrive, so index 0 is the
    // first impact. Assert on the count before indexing, because the vector stays empty when
    // nothing was hit.
    std::vector<glm::vec3> enterVelocities;
    // Plain pointers to the colliders passed in, compared by address and not owned. They must not
    // be followed once the other object has been destroyed.
    std::vector<Collider*> triggerOthers;
    void OnContactEnter(const Collision& c) override {
        ++contactEnter;
        enterVelocities.push_back(c.relativeVelocity);
    }
    void OnContactStay(const Collision&) override { ++contactStay; }
    void OnContactExit(const Collision&) override { ++contactExit; }
    void OnTriggerEnter(Collider* other) override {
        ++triggerEnter;
        triggerOthers.push_back(other);
    }
    void OnTriggerStay(Collider*) override { ++triggerStay; }
    void OnTriggerExit(Collider*) override { ++triggerExit; }
    void OnJointBreak(float) override { ++jointBreaks; }
};

// Runs an action on its object's first contact, as gimmicks that explode or vanish on impact do.
class OnFirstContact : public Component {
  public:
    PLATFORM_COMPONENT_NAME(OnFirstContact)
    std::function<void(const Collision&)> action;
    void OnContactEnter(const Collision& c) override {
        // The member is emptied before the call, so the action runs at most once even if what it
        // does brings about another contact. The callable lives in the local `a` while it runs, so
        // it doesn't depend on the member any more.
        if (auto a = std::exchange(action, nullptr)) a(c);
    }
};

// Fifty steps make one second. Tests turn step counts into time with this value, for example 100
// steps for two seconds.
constexpr float kStep = 0.02f;

class PhysicsTest : public EngineTest {
  protected:
    // One physics step per call.
    void Steps(int n) {
        // Each frame lasts exactly one physics step, so a test can look at the bodies between any
        // two steps.
        for (int i = 0; i < n; ++i) engine().Frame(kStep);
    }
    static int Layer(const char* name) { return Layers::NameToLayer(name); }

    // The position is the centre of the sphere, so a ball resting on a surface at height h has y =
    // h + radius. The body is dynamic with gravity on unless the test changes that afterwards.
    SceneObject* Ball(const glm::vec3& pos, float radius = 0.5f, float mass = 1.0f,
                      const char* layer = "StageObject") {
        SceneObject* o = CreateObject("Ball");
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return o;
    }
    // No Rigidbody is added, so the block stays where it is put and acts as fixed scenery. The
    // size is the full edge length: a block one unit high centred at y = -0.5 has its top at y =
    // 0.
    SceneObject* Block(const glm::vec3& pos, const glm::vec3& size, const char* layer = "Block") {
        SceneObject* o = CreateObject("Block");
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
};

// Sum of the distances along a chain of objects.
float PathLength(const std::vector<SceneObject*>& chain) {
    float len = 0;
    // Starting at 1 keeps `i - 1` in range, and a chain of no or one object gives 0. Eleven
    // objects one unit apart give ten segments and a length of 10.
    for (size_t i = 1; i < chain.size(); ++i)
        len += glm::length(chain[i]->transform().position() - chain[i - 1]->transform().position());
    return len;
}

// A rope as the game builds it: nodes one unit apart below `hook`, each hinged at its own centre
// to the node above (node 0 to the world), and a ball hinged to the last node.
std::vector<SceneObject*> BuildRope(const glm::vec3& hook, int nodes, float nodeMass, float ballMass) {
    std::vector<SceneObject*> chain;
    Rigidbody* above = nullptr;
    // The loop runs one past the node count, and that last turn makes the ball. With ten nodes
    // there are eleven objects, and the ball starts ten units below the hook.
    for (int i = 0; i <= nodes; ++i) {
        bool ball = i == nodes;
        SceneObject* o = CreateObject(ball ? "Ball" : "Node" + std::to_string(i));
        o->SetLayer(Layers::NameToLayer(ball ? "StageObject" : "Rope"));
        o->transform().SetPosition(hook - glm::vec3(0, static_cast<float>(i), 0));
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(ball ? ballMass : nodeMass);
        // Node spheres of radius 1 placed one unit apart overlap their neighbours. The rope keeps
        // its length only as long as such pairs are not pushed apart as contacts, so the layer and
        // the joint set-up matter here.
        o->AddComponent<SphereCollider>()->SetRadius(ball ? 0.5f : 1.0f);
        auto* hinge = o->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        // A null body pins the hinge to the world, which is what the first node gets. Every later
        // node is tied to the body made in the turn before it.
        hinge->SetConnectedBody(above);
        chain.push_back(o);
        above = rb;
    }
    return chain;
}

}  // namespace

TEST_F(PhysicsTest, BodyDroppedFromRestFallsHalfGTSquaredInOneSecond) {
    SceneObject* ball = Ball({0, 100, 0});
    Frames(60);  // one second of frames: fifty steps
    float t = static_cast<float>(PhysicsWorld::Get().stepCount()) * kStep;
    // The formulas below are worked out for t, so the test stops here if the step count is off: 50
    // steps of 0.02 give 1.
    ASSERT_NEAR(t, 1.0f, 1e-4f);
    const float g = -PhysicsWorld::Get().settings().gravity.y;
    ASSERT_GT(g, 0.0f);
    float fallen = 100.0f - ball->transform().position().y;
    // The one per cent band is tighter than it looks. Adding gravity to the velocity first and
    // moving afterwards would sum to 0.02² × (50 × 51 / 2) = 0.51 g over fifty steps, two per cent
    // more than the 0.5 g expected here.
    float expected = 0.5f * g * t * t;
    EXPECT_NEAR(fallen, expected, 0.01f * expected);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -g * t, 0.01f * g);
}

TEST_F(PhysicsTest, TenNodeChainHoldingAHeavyBallStretchesLessThanThreePercent) {
    // The ball weighs twenty times as much as a node. Such a ratio is hard on solvers that
    // approach the answer by repeated passes, which tend to leave a rope like this visibly
    // stretched.
    auto chain = BuildRope({0, 0, 0}, 10, 0.5f, 10.0f);
    const float rest = PathLength(chain);
    ASSERT_NEAR(rest, 10.0f, 1e-4f);
    // Swing it, then let it hang: the stretch is measured throughout.
    chain.back()->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    float worst = 0;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        // The peak is kept over 250 steps, five seconds, so a brief stretch in mid-swing counts
        // too. Starting from 0 means a chain that gets shorter is ignored.
        worst = std::max(worst, PathLength(chain) / rest - 1.0f);
    }
    EXPECT_LT(worst, 0.03f);
    // PathLength starts at node 0 and doesn't see the gap between that node and the hook. A rope
    // that came off the world would fall with its length intact, so the height of the ball is
    // checked as well: it hangs near -10.
    EXPECT_GT(chain.back()->transform().position().y, -10.5f);
}

TEST_F(PhysicsTest, FiveDegreeHingeLimitsHoldAHeavyBar) {
    // A bar hinged to the world at its left end: gravity wants it to hang straight down.
    SceneObject* bar = CreateObject("Bar");
    bar->transform().SetPosition({1, 0, 0});
    bar->AddComponent<Rigidbody>()->SetMass(10.0f);
    bar->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint>();
    // The bar is two units long and centred at x = 1, so this local anchor puts the hinge at the
    // world origin, on its left end.
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseLimits(true);
    // The bar hangs out to the right of the hinge, so its drop is a negative angle and -5 is the
    // limit that has to carry the weight.
    hinge->SetLimits({-5, 5, 0});
    float lowest = 0, fastest = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, hinge->angle());
        // The angular velocity is in radians per second and is turned into degrees for the bound
        // below. A peak of 1 rad/s would allow 57.3 × 0.02 = 1.15 degrees of overshoot, plus the
        // fixed 0.3, so a lowest angle of about -6.45.
        fastest = std::max(fastest, glm::length(bar->GetComponent<Rigidbody>()->angularVelocity()));
    }
    // At most a step's travel past the limit before it pushes back.
    EXPECT_GT(lowest, -5.0f - glm::degrees(fastest) * kStep - 0.3f);
    EXPECT_NEAR(hinge->angle(), -5.0f, 0.5f);
    // The tilt is measured again from the bar's own right vector, so the result doesn't rest on
    // the angle the hinge reports about itself.
    float tilt = glm::degrees(std::atan2(bar->transform().right().y, bar->transform().right().x));
    EXPECT_NEAR(tilt, -5.0f, 0.5f);
}

TEST_F(PhysicsTest, NegativeBreakForceFreesTheBodyAtTheNextStep) {
    SceneObject* ball = Ball({0, 0, 0}, 0.5f, 2.0f);
    auto* probe = ball->AddComponent<Probe>();
    auto* hinge = ball->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 1, 0});
    hinge->SetAxis({0, 0, 1});
    // The ball hangs straight below its anchor and should not move. These steps show that the
    // joint holds before it is told to break, otherwise the fall later would prove nothing.
    Steps(20);
    ASSERT_TRUE(hinge->IsConnected());
    ASSERT_NEAR(ball->transform().position().y, 0.0f, 1e-3f);

    // Any load, even none, is greater than a negative limit, so the joint gives way without an
    // outside push.
    hinge->SetBreakForce(-1);
    Steps(1);
    EXPECT_EQ(probe->jointBreaks, 1);
    // Gravity must already act in the step that breaks the joint. At 9.81 one free step adds about
    // 0.196 of downward speed, which clears the 0.1 asked for.
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().y, -0.1f);
    EXPECT_EQ(ball->GetComponent<HingeJoint>(), nullptr);  // destroyed with the frame
    Steps(25);
    EXPECT_LT(ball->transform().position().y, -1.0f);
    // The count is read again after the fall, since a joint that kept reporting its break would
    // show up here.
    EXPECT_EQ(probe->jointBreaks, 1);
}

TEST_F(PhysicsTest, CollisionMatrixStopsContactsAndHidesBodiesFromQueries) {
    // physics.json lets "Rope" pass through "Block"; "StageObject" collides with it.
    struct Case {
        const char* ballLayer;
        bool collides;
    };
    for (Case c : {Case{"StageObject", true}, Case{"Rope", false}}) {
        SCOPED_TRACE(c.ballLayer);
        SceneObject* block = Block({0, 0, 0}, {4, 1, 4});
        SceneObject* ball = Ball({0, 2, 0}, 0.5f, 1.0f, c.ballLayer);
        auto* probe = ball->AddComponent<Probe>();
        Steps(100);
        EXPECT_EQ(probe->contactEnter > 0, c.collides);
        // A ball lying on the block has its centre at 0.5 + 0.5 = 1, while one that passes through
        // is far below after two seconds. The limit of 0.9 tells the two apart.
        EXPECT_EQ(ball->transform().position().y > 0.9f, c.collides);
        Destroy(block);
        Destroy(ball);
        // Destroyed objects go with the frame, so one step is run before the next case puts new
        // bodies in the same place.
        Steps(1);
    }
    SceneObject* ball = Ball({10, 0, 0});
    // Without gravity the ball stays at the point the queries look at. No step is run after it is
    // made, so the queries also have to see a body that has not been simulated yet.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto found = [&](int mask) {
        auto hits = Physics::OverlapSphere({10, 0, 0}, 1.0f, mask);
        // Exactly one hit is required and it must be this ball, so a stray body left over from the
        // loop above would fail the test too.
        return hits.size() == 1 && hits[0]->gameObject() == ball;
    };
    EXPECT_TRUE(found(kAllLayers));
    EXPECT_TRUE(found(Layers::Mask({"StageObject"})));
    EXPECT_FALSE(found(Layers::Mask({"Block", "Rope"})));
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, Layers::Mask({"Block"})));
    // The ray starts at y = 5 and meets the top of the ball at 0.5 after 4.5 units, well inside
    // its length of 10. The same ray with the Block mask must miss, so the mask makes the
    // difference.
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, Layers::Mask({"StageObject"})));
}

TEST_F(PhysicsTest, TriggerEnterAndExitComeOncePerPair) {
    SceneObject* gate = Block({0, 0, 0}, {4, 1, 4}, "Default");
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateProbe = gate->AddComponent<Probe>();
    std::vector<Probe*> balls;
    // The balls are two units apart with a radius of 0.3, so they never touch each other and the
    // contact counts stay at zero unless the gate itself pushes.
    for (float x : {-1.0f, 1.0f}) balls.push_back(Ball({x, 3, 0}, 0.3f)->AddComponent<Probe>());
    Steps(100);  // both fall through the gate
    EXPECT_EQ(gateProbe->triggerEnter, 2);
    EXPECT_EQ(gateProbe->triggerExit, 2);
    // More than two stays shared by two balls means that at least one ball was told about the
    // overlap more than once, unlike enter and exit.
    EXPECT_GT(gateProbe->triggerStay, 2);
    for (Probe* p : balls) {
        EXPECT_EQ(p->triggerEnter, 1);
        EXPECT_EQ(p->triggerExit, 1);
        ASSERT_EQ(p->triggerOthers.size(), 1u);
        EXPECT_EQ(p->triggerOthers[0], gate->GetComponent<BoxCollider>());
        EXPECT_EQ(p->contactEnter, 0);
        EXPECT_LT(p->gameObject()->transform().position().y, -2.0f);
    }
}

TEST_F(PhysicsTest, BallDroppedOnABlockReportsItsImpactSpeed) {
    for (float drop : {1.0f, 5.0f, 20.0f}) {
        SCOPED_TRACE(drop);
        SceneObject* block = Block({0, -0.5f, 0}, {6, 1, 6});  // top face at y = 0
        SceneObject* ball = Ball({0, 0.5f + drop, 0}, 0.5f, 10.0f);
        auto* probe = ball->AddComponent<Probe>();
        auto* blockProbe = block->AddComponent<Probe>();
        // Stepping stops at the first contact, before a bounce could add a second one. The cap of
        // 200 steps is four seconds, and the longest drop takes about two at 9.81.
        for (int i = 0; i < 200 && probe->contactEnter == 0; ++i) Steps(1);
        // From v² = 2gh: a drop of 5 at 9.81 gives about 9.9. The velocity handed to the hook must
        // therefore be the one before the impact, not what is left after the block has stopped the
        // ball.
        float impact = std::sqrt(2.0f * -PhysicsWorld::Get().settings().gravity.y * drop);
        ASSERT_EQ(probe->contactEnter, 1);
        EXPECT_NEAR(glm::length(probe->enterVelocities[0]), impact, 0.05f * impact);
        EXPECT_GT(probe->enterVelocities[0].y, 0.0f);  // the block comes up at the ball
        ASSERT_EQ(blockProbe->contactEnter, 1);
        // The block gets the same speed through its own hook although it has no body and never
        // moved.
        EXPECT_NEAR(glm::length(blockProbe->enterVelocities[0]), impact, 0.05f * impact);
        Destroy(block);
        Destroy(ball);
        Steps(1);
    }
}

TEST_F(PhysicsTest, RotatedBoxOverlapFindsWhatLiesAlongItAndNothingBesideIt) {
    // A thin slab along a line at 30 degrees, like a swipe across ropes.
    const float angle = glm::radians(30.0f);
    // Two unit vectors at right angles, one along the slab and one sideways. At 30 degrees they
    // are (0.866, 0.5) and (-0.5, 0.866).
    const glm::vec3 along(std::cos(angle), std::sin(angle), 0), across(-std::sin(angle), std::cos(angle), 0);
    std::vector<Collider*> onLine, beside;
    for (float d : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) {
        SceneObject* a = Ball(along * d, 0.1f, 1.0f, "Rope");
        // A sideways offset of 0.6 less the radius of 0.1 leaves the nearest point 0.5 from the
        // line, outside the slab's 0.18.
        SceneObject* b = Ball(along * d + across * 0.6f, 0.1f, 1.0f, "Rope");
        for (SceneObject* o : {a, b}) o->GetComponent<Rigidbody>()->SetIsKinematic(true);
        onLine.push_back(a->GetComponent<Collider>());
        beside.push_back(b->GetComponent<Collider>());
    }
    SceneObject* far = Ball(along * 6.0f, 0.1f, 1.0f, "Rope");  // past the slab's end
    far->GetComponent<Rigidbody>()->SetIsKinematic(true);

    glm::quat rot = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    // The sizes are half extents: the slab reaches 5 units each way, so the balls at 4 are inside
    // and the one at 6 is not. With the loop below, the equal count also rules out duplicates and
    // strangers.
    auto hits = Physics::OverlapBox({0, 0, 0}, {5, 0.18f, 0.2f}, rot, Layers::Mask({"Rope"}));
    EXPECT_EQ(hits.size(), onLine.size());
    for (Collider* c : onLine) EXPECT_NE(std::find(hits.begin(), hits.end(), c), hits.end());
    for (Collider* c : beside) EXPECT_EQ(std::find(hits.begin(), hits.end(), c), hits.end());
    EXPECT_EQ(std::find(hits.begin(), hits.end(), far->GetComponent<Collider>()), hits.end());
    // Unrotated, the same slab misses the ends of the line.
    auto flat = Physics::OverlapBox({0, 0, 0}, {5, 0.18f, 0.2f}, Physics::kIdentity, Layers::Mask({"Rope"}));
    // Just the ball at the origin remains. The next one along the line sits at y = 2 × sin 30° =
    // 1, and the nearest of the side balls is still 0.38 away from the slab's middle plane.
    EXPECT_EQ(flat.size(), 1u);
}

TEST_F(PhysicsTest, FrozenZKeepsABodyInThePlane) {
    // The unfrozen run is the control: it shows that the slope really pushes the ball out of the
    // plane, so a zero in the frozen run means something.
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        // A slope tilted about x pushes whatever lands on it towards +z or -z.
        SceneObject* slope = Block({0, 0, 0}, {4, 0.5f, 4});
        slope->transform().SetRotation(glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
        SceneObject* ball = Ball({0.3f, 2, 0});
        if (frozen) ball->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionZ);
        float furthest = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            furthest = std::max(furthest, std::abs(ball->transform().position().z));
        }
        // The frozen case asks for exactly zero with no tolerance. Even a rounding error leaking
        // into z would let bodies creep out of the plane over time.
        if (frozen)
            EXPECT_EQ(furthest, 0.0f);
        else
            EXPECT_GT(furthest, 0.5f);
        EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity().z == 0.0f, frozen);
        Destroy(slope);
        Destroy(ball);
        Steps(1);
    }
}

namespace {

// A small stage: a rope with a ball swinging into pins standing on a block. Returns the final
// poses of every body, bit for bit.
std::vector<float> RunStage() {
    // The engine is local to the call, so each run builds its own world and tears it down on
    // return. Nothing simulated in the first run should reach the second.
    Engine engine;
    auto chain = BuildRope({0, 8, 0}, 6, 0.5f, 10.0f);
    chain.back()->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    SceneObject* block = CreateObject("Block");
    block->transform().SetPosition({3, 0, 0});
    block->AddComponent<BoxCollider>()->SetSize({8, 1, 2});
    // The copy starts with the rope, so the order is nodes 0 to 5, the ball at index 6, then the
    // four pins. The check on the ball in the test below depends on this order.
    std::vector<SceneObject*> bodies = chain;
    for (int i = 0; i < 4; ++i) {
        SceneObject* pin = CreateObject("Pin");
        pin->transform().SetPosition({1.0f + 1.2f * i, 1.5f, 0});
        pin->AddComponent<Rigidbody>()->SetMass(1.0f);
        pin->AddComponent<BoxCollider>()->SetSize({0.4f, 2, 0.4f});
        bodies.push_back(pin);
    }
    for (int f = 0; f < 240; ++f) {
        // After one second the hinge between nodes 2 and 3 gives way, and nodes 3 to 5 come down
        // with the ball.
        if (f == 60) chain[3]->GetComponent<HingeJoint>()->SetBreakForce(-1);  // cut the rope
        // Frames of 1/60 don't line up with steps of 0.02, so how the engine spreads steps over
        // frames is part of what must repeat.
        engine.Frame(1.0 / 60.0);
    }
    std::vector<float> out;
    for (SceneObject* o : bodies) {
        glm::vec3 p = o->transform().position();
        glm::quat q = o->transform().rotation();
        // Seven floats per body, so the height of body b is at b × 7 + 1. That is 43 for the ball,
        // out of 77 values.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

}  // namespace

TEST_F(PhysicsTest, TwoIdenticalRunsEndBitIdentical) {
    std::vector<float> first = RunStage();
    std::vector<float> second = RunStage();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different. The
    // sizes are asserted first so that the read stays within both vectors.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run did something: the cut ball fell onto the block.
    EXPECT_LT(first[6 * 7 + 1], 4.0f);
}

TEST_F(PhysicsTest, ColliderOnAChildObjectMovesWithTheParentsBody) {
    // The body's only collider sits one unit to the right, on a child; only that part finds a block.
    SceneObject* body = CreateObject("Cart");
    body->transform().SetPosition({0, 3, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    // Without rotation the cart stays level, so the wheel and the cart end at the same height:
    // half the box's 0.5 above the block's top, 0.25.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    SceneObject* wheel = CreateObject("Wheel", &body->transform());
    wheel->transform().SetLocalPosition({1, 0, 0});
    auto* box = wheel->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    Block({1, -0.5f, 0}, {1, 1, 1});  // under the wheel, top at y = 0
    Steps(150);
    EXPECT_NEAR(wheel->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body->transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The probe sphere reaches down to y = 0.15, above the block's top at 0, so the wheel's box is
    // the one thing it can find.
    auto hits = Physics::OverlapSphere(wheel->transform().position(), 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], box);
    // Moved by the game, the compound follows.
    body->transform().SetPosition({5, 10, 0});
    // The wheel is one unit to the right of the cart, so it is now at x = 6. No step has run since
    // the move: the query itself must see the new place, and the old one must already be empty.
    EXPECT_EQ(Physics::OverlapSphere({6, 10, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({1, 0.25f, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, NonFiniteValuesAreRefusedWithAnErrorNamingTheObject) {
    SceneObject* ball = Ball({0, 5, 0});
    ball->SetName("Marble");
    auto* rb = ball->GetComponent<Rigidbody>();
    const float nan = std::nanf(""), inf = INFINITY;
    // Each entry names the value and carries the call that sets it to something unusable. The mass
    // case uses zero, which is finite but refused in the same way.
    std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"force",
         [&] {
             rb->AddForce({nan, 0, 0});
         }},
        {"impulse",
         [&] {
             rb->AddForce({0, inf, 0}, ForceMode::Impulse);
         }},
        {"torque",
         [&] {
             rb->AddTorque({0, 0, nan});
         }},
        {"velocity",
         [&] {
             rb->SetVelocity({0, 0, inf});
         }},
        {"angular velocity",
         [&] {
             rb->SetAngularVelocity({nan, 0, 0});
         }},
        {"mass", [&] { rb->SetMass(0.0f); }},
        {"position",
         [&] {
             ball->transform().SetPosition({nan, 0, 0});
         }},
    };
    for (auto& [what, act] : cases) {
        SCOPED_TRACE(what);
        // Clearing the log ties the error found below to this case rather than to an earlier one.
        log_->Clear();
        act();
        // The step follows the bad call so that a value which slipped through would reach the
        // solver and spoil the position or velocity checked next.
        Steps(1);
        EXPECT_TRUE(log_->Contains("'Marble'", Log::Level::Error));
        glm::vec3 p = ball->transform().position(), v = rb->velocity();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    }
}

TEST_F(PhysicsTest, DynamicBodyWithoutMassIsALoadErrorAndStillFalls) {
    std::string path = WriteTempAsset("physics/massless.json", R"({"name": "Rock", "position": [0, 5, 0],
        "components": [{"type": "Rigidbody", "fields": {"mass": 0}},
                       {"type": "SphereCollider", "fields": {"radius": 0.5}}]})");
    SceneObject* rock = Instantiate(Resources::Load<Template>(path));
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(log_->Contains("massless.json", Log::Level::Error));
    EXPECT_TRUE(log_->Contains("mass", Log::Level::Error));
    // The object is still created and the body keeps a mass of 1 in place of the refused 0, so the
    // rest of the template stays usable.
    EXPECT_FLOAT_EQ(rock->GetComponent<Rigidbody>()->mass(), 1.0f);
    Steps(10);
    EXPECT_LT(rock->transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, HooksMayDeactivateQueryAndAddBodiesWhileContactsAreSent) {
    // An exploding box: on its first contact it looks around, switches itself off and drops a
    // plank; the ball that hit it carries on falling.
    SceneObject* box = Block({0, 0, 0}, {2, 1, 2}, "StageObject");
    SceneObject* ball = Ball({0, 2, 0});
    auto* probe = ball->AddComponent<Probe>();
    SceneObject* plank = nullptr;
    size_t seen = 0;
    // The lambda holds references to this test's locals, which outlive the steps in which it runs.
    box->AddComponent<OnFirstContact>()->action = [&](const Collision& c) {
        EXPECT_EQ(c.gameObject, ball);
        // The sphere is queried while contacts are being sent and before the two changes below, so
        // it should find the box and the ball, hence the 2 checked later.
        seen = Physics::OverlapSphere({0, 0, 0}, 3.0f).size();
        box->SetActive(false);
        // It is added from inside the hook, three units to the side and clear of the other bodies.
        // Its final height shows that a body made at this moment is simulated like any other.
        plank = Ball({3, 2, 0}, 0.2f);
    };
    Steps(100);
    EXPECT_EQ(seen, 2u);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(probe->contactEnter, 1);
    EXPECT_LT(ball->transform().position().y, -5.0f);
    ASSERT_NE(plank, nullptr);
    EXPECT_LT(plank->transform().position().y, -5.0f);
}

TEST_F(PhysicsTest, HeapsTooBigForTheDirectSolverUseTheIterativeOneWhileRopesStayDirect) {
    // A rope far from a heap of 120 touching pins: two islands, one of a few dozen rows and one
    // of several hundred.
    auto chain = BuildRope({-30, 20, 0}, 10, 0.5f, 10.0f);
    Block({0, -0.5f, 0}, {40, 1, 4});
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 12; ++col) {
            SceneObject* pin = CreateObject("Pin");
            pin->SetLayer(Layer("StageObject"));
            // Columns are 0.5 apart, twice the capsule radius, and rows are 1 apart, the capsule
            // height. Each pin therefore touches its neighbours, and the heap hangs together as a
            // single island on the block.
            pin->transform().SetPosition({col * 0.5f, 0.5f + row * 1.0f, 0});
            pin->AddComponent<Rigidbody>()->SetMass(1.0f);
            auto* capsule = pin->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.25f);
            capsule->SetHeight(1.0f);
        }
    Steps(10);
    // The cast gives null if the world runs on some other solver, and the assertion below then
    // stops the test before the counters are read.
    auto* solver = dynamic_cast<physics_detail::IslandSolver*>(
        PhysicsWorld::Get().backend().dynamics().getConstraintSolver());
    ASSERT_NE(solver, nullptr);
    EXPECT_GT(solver->directIslands(), 0);
    EXPECT_GT(solver->iterativeIslands(), 0);
    EXPECT_LE(solver->iterativeIslands(), 10);  // only the heap, once a step
    // The heap must not cost the rope its accuracy: this is the same three per cent as in the rope
    // test, 0.3 on a length of 10.
    EXPECT_NEAR(PathLength(chain), 10.0f, 0.3f);
}
