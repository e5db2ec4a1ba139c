// The 2D physics components on Box2D: falling, rope chains of hinges with a distance joint,
// cutting and breaking, layers, triggers, contacts, queries, compound bodies and repeatability.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/DistanceJoint2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Builds small scenes of 2D bodies, runs them frame by frame and checks positions, hook counts and
// query results against simple mechanics and geometry. Ball, Block and BuildRope2D create the
// objects, Steps advances the fixture's engine, and Probe2D, added to an object with a collider,
// records the hooks that object hears. A probe must be in place before the frames whose events it
// should count. Run2D stands apart: it makes its own Engine and returns the final state as plain
// floats, so that two runs can be compared.
class Probe2D : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Probe2D)
    int contactEnter = 0, contactExit = 0, triggerEnter = 0, triggerExit = 0, jointBreaks = 0;
    std::vector<glm::vec2> enterVelocities;
    // Filled only for contacts that carry points, so it can be shorter than enterVelocities; check
    // its size before indexing.
    std::vector<glm::vec2> enterNormals;
    void OnContactEnter2D(const Collision2D& c) override {
        ++contactEnter;
        enterVelocities.push_back(c.relativeVelocity);
        if (!c.contacts.empty()) enterNormals.push_back(c.contacts[0].normal);
    }
    void OnContactExit2D(const Collision2D&) override { ++contactExit; }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnter; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
    void OnJointBreak(float) override { ++jointBreaks; }
};

class Physics2DTest : public EngineTest {
  protected:
    // Each frame advances 0.02 s, so 50 steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(0.02);
    }
    SceneObject* Ball(const glm::vec2& p, float radius = 0.5f, const char* layer = "StageObject") {
        SceneObject* o = CreateObject("Ball");
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition({p.x, p.y, 0});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    // Without a Rigidbody2D the block stays where it is put. The position is its centre: a height
    // of 1 at y = -0.5 puts the top at y = 0.
    SceneObject* Block(const glm::vec2& p, const glm::vec2& size, const char* layer = "Block") {
        SceneObject* o = CreateObject("Block");
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition({p.x, p.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
};

glm::vec2 Pos(SceneObject* o) {
    glm::vec3 p = o->transform().position();
    return {p.x, p.y};
}

// A 2D rope as the game builds one: hinged nodes one unit apart, the body tied to the last node
// by a distance joint.
std::vector<SceneObject*> BuildRope2D(const glm::vec2& hook, int nodes, float bodyMass) {
    // Filled from the top down with the body last, so chain[i] starts i units below the hook and
    // chain.back() is the load.
    std::vector<SceneObject*> chain;
    // Null for the first node, whose hinge therefore has no partner body and holds the rope to a
    // fixed point at the hook.
    Rigidbody2D* above = nullptr;
    for (int i = 0; i < nodes; ++i) {
        SceneObject* o = CreateObject("Node");
        o->SetLayer(Layers::NameToLayer("Rope"));
        o->transform().SetPosition({hook.x, hook.y - static_cast<float>(i), 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetMass(0.5f);
        o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        o->AddComponent<HingeJoint2D>()->SetConnectedBody(above);
        chain.push_back(o);
        above = rb;
    }
    SceneObject* body = CreateObject("Body");
    body->SetLayer(Layers::NameToLayer("StageObject"));
    body->transform().SetPosition({hook.x, hook.y - static_cast<float>(nodes), 0});
    body->AddComponent<Rigidbody2D>()->SetMass(bodyMass);
    body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    body->AddComponent<DistanceJoint2D>()->SetConnectedBody(above);
    chain.push_back(body);
    return chain;
}

}  // namespace

TEST_F(Physics2DTest, BodyDroppedFromRestFallsUnderGravity) {
    SceneObject* ball = Ball({0, 100});
    Steps(50);
    const float g = -PhysicsWorld2D::Get().settings().gravity2D.y;
    ASSERT_GT(g, 0.0f);
    // Moving with the already updated velocity gives 0.02 * 0.02 * g * (1 + 2 + ... + 50) = 0.51 g
    // after 50 steps, against the exact 0.5 g: 2 % too far.
    float fallen = 100.0f - Pos(ball).y;
    // Box2D's integrator runs a step ahead of the exact fall: within 2.5 % after one second.
    EXPECT_NEAR(fallen, 0.5f * g, 0.025f * 0.5f * g);
    // Velocity gains the same g * 0.02 in each step and has no such error, hence the much tighter
    // bound.
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -g, 0.001f * g);
}

TEST_F(Physics2DTest, RopeHoldsItsBodyAndDisablingAHingeCutsIt) {
    auto chain = BuildRope2D({0, 0}, 6, 5.0f);
    Steps(100);
    SceneObject* body = chain.back();
    float length = 0;
    // Seven objects have six gaps, each one unit long at the start; the sum divided by 6 gives the
    // average stretch, which must stay under 3 %.
    for (size_t i = 1; i < chain.size(); ++i) length += glm::length(Pos(chain[i]) - Pos(chain[i - 1]));
    EXPECT_LT(length / 6.0f - 1.0f, 0.03f);
    EXPECT_NEAR(Pos(body).y, -6.0f, 0.2f);
    // The 2D cutter disables the struck node's hinge: everything below falls.
    chain[3]->GetComponent<HingeJoint2D>()->SetEnabled(false);
    // Half a second of free fall covers g / 8, about 1.2 units at g near 9.81, enough to take the
    // body from -6 past -7. Node 2 hangs above the cut and must stay near -2.
    Steps(25);
    EXPECT_LT(Pos(body).y, -7.0f);
    EXPECT_NEAR(Pos(chain[2]).y, -2.0f, 0.2f);
}

TEST_F(Physics2DTest, NegativeBreakForceBreaksAtTheNextStep) {
    SceneObject* ball = Ball({0, 0});
    auto* probe = ball->AddComponent<Probe2D>();
    auto* hinge = ball->AddComponent<HingeJoint2D>();
    // The anchor is local to the ball and no body is connected, so the ball hangs straight below a
    // fixed point at (0, 1) and does not swing.
    hinge->SetAnchor({0, 1});
    Steps(10);
    // Shows that the joint carries the ball's weight without breaking, so the later break can only
    // come from the new limit.
    ASSERT_TRUE(hinge->IsConnected());
    hinge->SetBreakForce(-1);
    Steps(1);
    EXPECT_EQ(probe->jointBreaks, 1);
    // The break removes the component from its object, so the hinge pointer must not be used from
    // here on.
    EXPECT_EQ(ball->GetComponent<HingeJoint2D>(), nullptr);
    // One free step adds g * 0.02, about 0.2 at g near 9.81. Passing 0.1 shows that the ball was
    // already loose during this very step.
    EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().y, -0.1f);
}

TEST_F(Physics2DTest, HingeLimitsHold) {
    SceneObject* bar = CreateObject("Bar");
    bar->transform().SetPosition({1, 0, 0});
    bar->AddComponent<Rigidbody2D>()->SetMass(10);
    bar->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    // The bar is 2 long and centred at x = 1, so this anchor is its left end, at the world origin.
    // Its weight turns it clockwise, which counts as a negative angle, until the lower limit stops
    // it at -5 degrees.
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-5, 5});
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -5.0f, 0.5f);
}

TEST_F(Physics2DTest, CollisionMatrixStopsContactsAndHidesFromQueries) {
    for (auto [layer, collides] : {std::pair{"StageObject", true}, std::pair{"Rope", false}}) {
        SCOPED_TRACE(layer);
        SceneObject* block = Block({0, 0}, {4, 1});
        SceneObject* ball = Ball({0, 2}, 0.5f, layer);
        auto* probe = ball->AddComponent<Probe2D>();
        Steps(100);
        EXPECT_EQ(probe->contactEnter > 0, collides);
        // A ball that collides comes to rest with its centre at 1.0, the block's half height 0.5
        // plus the radius 0.5; one that does not has fallen far below after two seconds.
        EXPECT_EQ(Pos(ball).y > 0.9f, collides);
        // The next round uses the same coordinates, so a block or ball left over from this one
        // would disturb its result.
        Destroy(block);
        Destroy(ball);
        Steps(1);
    }
    SceneObject* ball = Ball({10, 0});
    // Kinematic keeps the ball from falling. No frame runs before the queries, so they must see a
    // body as soon as it is created.
    ball->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1, Layers::Mask({"StageObject"})),
              ball->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1, Layers::Mask({"Block", "Rope"})), nullptr);
}

TEST_F(Physics2DTest, TriggerEnterAndExitComeOncePerPairAndContactsReportImpactSpeed) {
    SceneObject* gate = Block({0, 3}, {4, 1}, "Default");
    gate->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* gateProbe = gate->AddComponent<Probe2D>();
    SceneObject* floor = Block({0, -0.5f}, {10, 1});  // top at y = 0
    auto* floorProbe = floor->AddComponent<Probe2D>();
    std::vector<Probe2D*> balls;
    // Both balls pass through the gate and land on the floor. Their centres are 2 apart with
    // radius 0.5, so they do not touch each other and add no contacts to the counts.
    for (float x : {-1.0f, 1.0f}) balls.push_back(Ball({x, 5.5f}, 0.5f)->AddComponent<Probe2D>());
    Steps(150);
    EXPECT_EQ(gateProbe->triggerEnter, 2);
    EXPECT_EQ(gateProbe->triggerExit, 2);
    EXPECT_EQ(floorProbe->contactEnter, 2);
    // The centre falls from 5.5 to 0.5, where the ball meets the floor: v = sqrt(2 * g * 5), about
    // 9.9 at g near 9.81. The reported velocity must be the one before the contact stops the ball.
    float impact = std::sqrt(2.0f * -PhysicsWorld2D::Get().settings().gravity2D.y * 5.0f);
    for (Probe2D* p : balls) {
        EXPECT_EQ(p->triggerEnter, 1);
        EXPECT_EQ(p->triggerExit, 1);
        // Exactly one enter in three seconds also means that the ball neither bounces nor loses
        // and regains contact while at rest.
        ASSERT_EQ(p->contactEnter, 1);
        EXPECT_NEAR(glm::length(p->enterVelocities[0]), impact, 0.05f * impact);
        ASSERT_EQ(p->enterNormals.size(), 1u);
        EXPECT_NEAR(p->enterNormals[0].y, 1.0f, 1e-3f);  // from the floor towards the ball
    }
}

TEST_F(Physics2DTest, QueriesFindWhatLiesInTheirShape) {
    // Kinematic markers along a line at 30 degrees and beside it.
    const float a = glm::radians(30.0f);
    // Unit vectors along the line and at right angles to it, so d and off below are distances in
    // the turned box's own axes.
    const glm::vec2 along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
    std::vector<Collider2D*> onLine;
    for (float d : {-3.0f, 0.0f, 3.0f}) {
        for (float off : {0.0f, 0.8f}) {
            SceneObject* o = Ball(along * d + across * off, 0.1f, "Rope");
            o->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            if (off == 0) onLine.push_back(o->GetComponent<Collider2D>());
        }
    }
    // The size is the full extent, so the box reaches 4 along the line and 0.5 to each side.
    // Markers at 3 lie inside; those 0.8 beside the line start at 0.7 and stay out. An unturned
    // box would miss the outer markers at height 1.5.
    auto hits = Physics2D::OverlapBoxAll({0, 0}, {8, 1}, 30.0f, Layers::Mask({"Rope"}));
    EXPECT_EQ(hits.size(), onLine.size());
    for (Collider2D* c : onLine) EXPECT_NE(std::find(hits.begin(), hits.end(), c), hits.end());

    // Spans x from 4.5 to 5.5, so the ray from x = 0 meets its left face at 4.5 with a normal
    // pointing back along the ray.
    SceneObject* wall = Block({5, 0}, {1, 4});
    RaycastHit2D ray = Physics2D::Raycast({0, -1}, {1, 0}, 10, Layers::Mask({"Block"}));
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider, wall->GetComponent<Collider2D>());
    EXPECT_NEAR(ray.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(ray.normal.x, -1.0f, 1e-3f);
    // The distance is how far the centre travels: the circle touches at 4.5 - 0.5 = 4. The unit
    // box below has the same half width and the same result.
    RaycastHit2D circle = Physics2D::CircleCast({0, -1}, 0.5f, {1, 0}, 10, Layers::Mask({"Block"}));
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle.distance, 4.0f, 0.02f);
    RaycastHit2D box = Physics2D::BoxCast({0, -1}, {1, 1}, 0, {1, 0}, 10, Layers::Mask({"Block"}));
    ASSERT_TRUE(box);
    EXPECT_NEAR(box.distance, 4.0f, 0.02f);
    // The same ray cut to length 4 ends half a unit before the wall.
    EXPECT_FALSE(Physics2D::Raycast({0, -1}, {1, 0}, 4.0f, Layers::Mask({"Block"})));
    // A cast that starts inside a collider reports it at distance 0.
    RaycastHit2D inside = Physics2D::CircleCast({5, 0}, 0.2f, {0, 1}, 1, Layers::Mask({"Block"}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(Physics2DTest, ConcavePolygonAndChildColliderBelongToTheBody) {
    // An L-shaped body: its notch is empty, its arms are solid, and a child circle rides along.
    SceneObject* body = CreateObject("L");
    body->SetLayer(Layers::NameToLayer("StageObject"));
    body->transform().SetPosition({0, 5, 0});
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Points are local to the body, so in the world the outline starts at (0, 5) and the notch
    // covers x from 1 to 2 and y from 6 to 7.
    body->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    SceneObject* knob = CreateObject("Knob", &body->transform());
    knob->transform().SetLocalPosition({-1, 0, 0});
    // The knob has no Rigidbody2D of its own, so its circle attaches to the parent's body and must
    // move with it.
    auto* circle = knob->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.3f);
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 6.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 5.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 6.5f}), nullptr);  // the notch
    EXPECT_EQ(Physics2D::OverlapPoint({-1, 5}), circle);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    rb->MovePosition({10, 5});
    Steps(1);
    EXPECT_NEAR(Pos(body).x, 10.0f, 1e-4f);
    // The query reads the physics world and Pos reads the transform; both must have followed the
    // move to 10 - 1 = 9.
    EXPECT_EQ(Physics2D::OverlapPoint({9, 5}), circle);
    EXPECT_NEAR(Pos(knob).x, 9.0f, 1e-4f);
}

namespace {

std::vector<float> Run2D() {
    Engine engine;
    auto chain = BuildRope2D({0, 8}, 5, 10.0f);
    // The sideways push makes the rope swing, so the compared values depend on many solver steps
    // and not just on a rope at rest.
    chain.back()->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    SceneObject* floor = CreateObject("Floor");
    floor->transform().SetPosition({0, -1, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    for (int f = 0; f < 200; ++f) {
        // Cuts below the second node, so the run covers both a hanging remainder and a falling
        // part with the floor beneath it.
        if (f == 50) chain[2]->GetComponent<HingeJoint2D>()->SetEnabled(false);
        engine.Frame(1.0 / 60.0);
    }
    std::vector<float> out;
    for (SceneObject* o : chain) {
        glm::vec3 p = o->transform().position();
        out.insert(out.end(), {p.x, p.y, o->transform().rotation().z});
    }
    return out;
}

}  // namespace

TEST_F(Physics2DTest, TwoIdenticalRunsEndBitIdentical) {
    std::vector<float> a = Run2D(), b = Run2D();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, which is stricter than ==: even 0.0 and -0.0 would differ. The size check
    // above keeps the read inside both vectors.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST_F(Physics2DTest, NonFiniteValuesAreRefusedWithAnError) {
    SceneObject* ball = Ball({0, 5});
    ball->SetName("Puck");
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->AddForce({std::nanf(""), 0});
    rb->SetVelocity({0, INFINITY});
    ball->transform().SetPosition({NAN, 0, 0});
    Steps(1);
    // One error for each of the three bad values and no more: a value that got through could cause
    // further errors in the step.
    EXPECT_EQ(log_->Count(Log::Level::Error), 3u);
    EXPECT_TRUE(log_->Contains("'Puck'", Log::Level::Error));
    glm::vec2 p = Pos(ball);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
