// One simulated second of a stage-sized scene, through the engine layer and on Bullet directly:
// five ropes of ten hinged nodes, each holding a ball of mass 10 that swings into twelve pins
// standing on four blocks. Both use the same bodies, joints and solver settings.
#include <BulletDynamics/MLCPSolvers/btDantzigSolver.h>
#include <BulletDynamics/MLCPSolvers/btMLCPSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

constexpr int kRopes = 5;
constexpr int kNodes = 10;
constexpr int kBlocks = 4;
constexpr int kPinsPerBlock = 3;
constexpr float kNodeMass = 0.5f, kBallMass = 10.0f, kPinMass = 1.0f;
constexpr float kNodeRadius = 1.0f, kBallRadius = 0.5f;
constexpr float kPinRadius = 0.2f, kPinHeight = 1.2f;
constexpr float kStep = 0.02f;

float HookX(int r) {
    return -8.0f + 4.0f * static_cast<float>(r);
}
constexpr float kHookY = 11.5f;  // balls hang at pin height
float BlockX(int b) {
    return -6.0f + 4.0f * static_cast<float>(b);
}
constexpr float kBlockY = 0.0f;  // centre; blocks are 3 x 1 x 2
float PinX(int b, int p) {
    return BlockX(b) - 1.0f + static_cast<float>(p);
}
constexpr float kPinY = 0.5f + 0.5f * kPinHeight;
constexpr float kSwing = 5.0f;  // the balls start swinging sideways

// A pin's hook, as the game's pins listen to contacts.
class PinProbe : public Component {
  public:
    PLATFORM_COMPONENT_NAME(PinProbe)
    void OnContactEnter(const Collision& c) override {
        if (c.rigidbody) ++hits;
    }
    static inline long hits = 0;
};

void BuildEngineStage() {
    int rope = Layers::NameToLayer("Rope"), stage = Layers::NameToLayer("StageObject");
    int block = Layers::NameToLayer("Block");
    for (int b = 0; b < kBlocks; ++b) {
        SceneObject* o = CreateObject("Block");
        o->SetLayer(block);
        o->transform().SetPosition({BlockX(b), kBlockY, 0});
        o->AddComponent<BoxCollider>()->SetSize({3, 1, 2});
        for (int p = 0; p < kPinsPerBlock; ++p) {
            SceneObject* pin = CreateObject("Pin");
            pin->SetLayer(stage);
            pin->transform().SetPosition({PinX(b, p), kPinY, 0});
            pin->AddComponent<Rigidbody>()->SetMass(kPinMass);
            auto* cap = pin->AddComponent<CapsuleCollider>();
            cap->SetRadius(kPinRadius);
            cap->SetHeight(kPinHeight);
            pin->AddComponent<PinProbe>();
        }
    }
    for (int r = 0; r < kRopes; ++r) {
        Rigidbody* above = nullptr;
        for (int i = 0; i <= kNodes; ++i) {
            bool ball = i == kNodes;
            SceneObject* o = CreateObject(ball ? "Ball" : "Node");
            o->SetLayer(ball ? stage : rope);
            o->transform().SetPosition({HookX(r), kHookY - static_cast<float>(i), 0});
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetMass(ball ? kBallMass : kNodeMass);
            o->AddComponent<SphereCollider>()->SetRadius(ball ? kBallRadius : kNodeRadius);
            auto* hinge = o->AddComponent<HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            hinge->SetConnectedBody(above);
            if (ball) rb->SetVelocity({kSwing, 0, 0});
            above = rb;
        }
    }
}

void BM_StageSecondEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        BuildEngineStage();
        engine->Frame(0);            // starts the components
        PhysicsWorld::Get().Sync();  // builds the world, as RawStage does before timing
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) engine->Frame(1.0 / 60.0);
        state.PauseTiming();
        benchmark::DoNotOptimize(PhysicsWorld::Get().stepCount());
        state.counters["pinHitsPerSecond"] = static_cast<double>(PinProbe::hits);
        PinProbe::hits = 0;
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSecondEngine)->Unit(benchmark::kMillisecond);

// The same scene on Bullet alone.
struct RawStage {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btDantzigSolver dantzig;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btSphereShape node{kNodeRadius}, ball{kBallRadius};
    btCapsuleShape pin{kPinRadius, kPinHeight - 2 * kPinRadius};
    btBoxShape block{btVector3(1.5f, 0.5f, 1.0f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btHingeConstraint>> hinges;

    btRigidBody* Body(btCollisionShape& shape, float mass, const btVector3& pos, int group, int mask) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, &shape, inertia);
        ci.m_startWorldTransform.setOrigin(pos);
        ci.m_linearDamping = 0;
        ci.m_angularDamping = 0;
        auto body = std::make_unique<btRigidBody>(ci);
        PhysicsSettings defaults;
        body->setSleepingThresholds(defaults.sleepLinearThreshold, defaults.sleepAngularThreshold);
        btVector3 mn, mx;
        shape.getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = 0.5f * (mx - mn);
        float minExtent = std::min({half.x(), half.y(), half.z()});
        body->setCcdMotionThreshold(0.5f * minExtent);
        body->setCcdSweptSphereRadius(0.8f * minExtent);
        world->addRigidBody(body.get(), group, mask);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    RawStage() {
        PhysicsSettings s;  // the defaults the engine's physics.json also uses
        solver = std::make_unique<btMLCPSolver>(&dantzig);
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        world->setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        btContactSolverInfo& info = world->getSolverInfo();
        info.m_numIterations = s.solverIterations;
        info.m_restitutionVelocityThreshold = s.bounceThreshold;
        info.m_minimumSolverBatchSize = 1;
        info.m_globalCfm = 1e-5f;
        const int kRopeGroup = 1, kSolidGroup = 2;
        for (int b = 0; b < kBlocks; ++b) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&block);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(BlockX(b), kBlockY, 0)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world->addCollisionObject(o.get(), kSolidGroup, kSolidGroup);
            statics.push_back(std::move(o));
            for (int p = 0; p < kPinsPerBlock; ++p)
                Body(pin, kPinMass, btVector3(PinX(b, p), kPinY, 0), kSolidGroup, kSolidGroup);
        }
        btVector3 axis(0, 0, 1);
        for (int r = 0; r < kRopes; ++r) {
            btRigidBody* above = nullptr;
            for (int i = 0; i <= kNodes; ++i) {
                bool isBall = i == kNodes;
                btVector3 pos(HookX(r), kHookY - static_cast<float>(i), 0);
                btRigidBody* b = isBall ? Body(ball, kBallMass, pos, kSolidGroup, kSolidGroup)
                                        : Body(node, kNodeMass, pos, kRopeGroup, 0);
                std::unique_ptr<btHingeConstraint> h;
                if (above)
                    h = std::make_unique<btHingeConstraint>(*b, *above, btVector3(0, 0, 0),
                                                            btVector3(0, -1, 0), axis, axis);
                else
                    h = std::make_unique<btHingeConstraint>(*b, btVector3(0, 0, 0), axis);
                world->addConstraint(h.get(), true);
                hinges.push_back(std::move(h));
                if (isBall) b->setLinearVelocity(btVector3(kSwing, 0, 0));
                above = b;
            }
        }
    }
    ~RawStage() {
        for (auto& h : hinges) world->removeConstraint(h.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
        for (auto& o : statics) world->removeCollisionObject(o.get());
    }
};

void BM_StageSecondBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<RawStage>();
        state.ResumeTiming();
        for (int s = 0; s < 50; ++s) stage->world->stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(stage->bodies[0]->getWorldTransform());
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSecondBullet)->Unit(benchmark::kMillisecond);

}  // namespace
