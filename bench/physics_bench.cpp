// One simulated second of a stage-sized scene, through the engine layer and on Bullet directly:
// five ropes of ten hinged nodes, each holding a ball of mass 10 that swings into twelve pins
// standing on four blocks. Both use the same bodies, joints and solver settings; on Bullet alone the
// scene is also solved each other way the game could solve it, with the stretch of its rope.
#include <BulletDynamics/MLCPSolvers/btDantzigSolver.h>
#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraintSolver.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>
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
            // As the game holds them: nodes in the plane turning about z, the ball in the plane.
            rb->SetConstraints(ball ? RigidbodyConstraints::FreezePositionZ
                                    : RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                          RigidbodyConstraints::FreezeRotationY);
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

// Ways of solving the scene's joints and contacts, compared for cost and rope stretch.
enum class SolverChoice {
    Mlcp,                   // the direct solver for every island (the game's choice)
    SequentialImpulse,      // iterations as the settings give them
    SequentialImpulseMore,  // five times the iterations, split impulse, warm starting
    MlcpForRopes,           // the direct solver only where an island holds joints
    MlcpPointToPoint,       // the direct solver, rope links as ball joints (three rows, not five)
};
const char* Name(SolverChoice c) {
    switch (c) {
        case SolverChoice::Mlcp: return "MLCP";
        case SolverChoice::SequentialImpulse: return "SI";
        case SolverChoice::SequentialImpulseMore: return "SI x5 split warm";
        case SolverChoice::MlcpForRopes: return "MLCP for rope islands";
        case SolverChoice::MlcpPointToPoint: return "MLCP, ball-joint links";
    }
    return "?";
}

// Hands islands with joints to the direct solver and contact-only islands to the iterative one.
class RopeIslandSolver : public btConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override {
        btConstraintSolver& s = numConstraints > 0 ? static_cast<btConstraintSolver&>(direct_) : iterative_;
        return s.solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
                            debugDrawer, dispatcher);
    }
    void reset() override {
        direct_.reset();
        iterative_.reset();
    }
    btConstraintSolverType getSolverType() const override { return BT_MLCP_SOLVER; }

  private:
    btDantzigSolver dantzig_;
    btMLCPSolver direct_{&dantzig_};
    btSequentialImpulseConstraintSolver iterative_;
};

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
    std::vector<std::unique_ptr<btTypedConstraint>> hinges;
    bool pointToPoint = false;

    // The link between a rope body and the one above it (or the hook, when there is none).
    std::unique_ptr<btTypedConstraint> Link(btRigidBody& b, btRigidBody* above) {
        btVector3 axis(0, 0, 1);
        if (pointToPoint) {
            if (above) return std::make_unique<btPoint2PointConstraint>(b, *above, btVector3(0, 0, 0), btVector3(0, -1, 0));
            return std::make_unique<btPoint2PointConstraint>(b, btVector3(0, 0, 0));
        }
        if (above)
            return std::make_unique<btHingeConstraint>(b, *above, btVector3(0, 0, 0), btVector3(0, -1, 0), axis, axis);
        return std::make_unique<btHingeConstraint>(b, btVector3(0, 0, 0), axis);
    }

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

    // An empty world solved the chosen way.
    explicit RawStage(SolverChoice choice, bool withScene = true) {
        PhysicsSettings s;  // the defaults the engine's physics.json also uses
        pointToPoint = choice == SolverChoice::MlcpPointToPoint;
        if (choice == SolverChoice::Mlcp || pointToPoint)
            solver = std::make_unique<btMLCPSolver>(&dantzig);
        else if (choice == SolverChoice::MlcpForRopes)
            solver = std::make_unique<RopeIslandSolver>();
        else
            solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        world->setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        btContactSolverInfo& info = world->getSolverInfo();
        info.m_numIterations = s.solverIterations;
        info.m_restitutionVelocityThreshold = s.bounceThreshold;
        if (choice == SolverChoice::Mlcp || choice == SolverChoice::MlcpForRopes || pointToPoint) {
            info.m_minimumSolverBatchSize = 1;
            info.m_globalCfm = 1e-5f;
        }
        if (choice == SolverChoice::SequentialImpulseMore) {
            info.m_numIterations = 5 * s.solverIterations;
            info.m_splitImpulse = 1;
            info.m_solverMode |= SOLVER_USE_WARMSTARTING;
        }
        if (withScene) BuildScene();
    }

    // One rope of the scene alone (its ball swinging sideways at `swing`), for its stretch.
    std::vector<btRigidBody*> Rope(float x, float swing) {
        std::vector<btRigidBody*> chain;
        btRigidBody* above = nullptr;
        for (int i = 0; i <= kNodes; ++i) {
            bool isBall = i == kNodes;
            btVector3 pos(x, kHookY - static_cast<float>(i), 0);
            btRigidBody* b = isBall ? Body(ball, kBallMass, pos, 2, 2) : Body(node, kNodeMass, pos, 1, 0);
            std::unique_ptr<btTypedConstraint> h = Link(*b, above);
            world->addConstraint(h.get(), true);
            hinges.push_back(std::move(h));
            if (isBall) b->setLinearVelocity(btVector3(swing, 0, 0));
            chain.push_back(b);
            above = b;
        }
        return chain;
    }

    void BuildScene() {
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
        for (int r = 0; r < kRopes; ++r) {
            btRigidBody* above = nullptr;
            for (int i = 0; i <= kNodes; ++i) {
                bool isBall = i == kNodes;
                btVector3 pos(HookX(r), kHookY - static_cast<float>(i), 0);
                btRigidBody* b = isBall ? Body(ball, kBallMass, pos, kSolidGroup, kSolidGroup)
                                        : Body(node, kNodeMass, pos, kRopeGroup, 0);
                std::unique_ptr<btTypedConstraint> h = Link(*b, above);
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
        auto stage = std::make_unique<RawStage>(SolverChoice::Mlcp);
        state.ResumeTiming();
        for (int s = 0; s < 50; ++s) stage->world->stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(stage->bodies[0]->getWorldTransform());
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSecondBullet)->Unit(benchmark::kMillisecond);

// Stretch of a mass-10 ball's ten-node rope over three seconds: the worst share past its length
// while it swings from `swing` units a second, and the share left once it hangs at rest.
double RopeStretch(SolverChoice choice, float swing, bool worst) {
    RawStage stage(choice, false);
    std::vector<btRigidBody*> chain = stage.Rope(0.0f, swing);
    double most = 0, last = 0;
    for (int s = 0; s < 150; ++s) {
        stage.world->stepSimulation(kStep, 0, kStep);
        double length = 0;
        for (size_t i = 1; i < chain.size(); ++i)
            length += (chain[i]->getWorldTransform().getOrigin() - chain[i - 1]->getWorldTransform().getOrigin()).length();
        last = length / kNodes - 1.0;
        most = std::max(most, last);
    }
    return worst ? most : last;
}

// One simulated second of the stage scene for each way of solving it, with the rope's stretch.
void BM_SolverChoice(benchmark::State& state) {
    const auto choice = static_cast<SolverChoice>(state.range(0));
    state.SetLabel(Name(choice));
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<RawStage>(choice);
        state.ResumeTiming();
        for (int s = 0; s < 50; ++s) stage->world->stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(stage->bodies[0]->getWorldTransform());
        stage.reset();
        state.ResumeTiming();
    }
    state.counters["stretchAtRestPct"] = 100.0 * RopeStretch(choice, 0.0f, false);
    state.counters["stretchSwingingPct"] = 100.0 * RopeStretch(choice, 15.0f, true);
}
BENCHMARK(BM_SolverChoice)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same scene with each rope as one articulated body (Featherstone): the hook is its fixed base,
// every node and the ball a link turning about z on the one above, so the chain cannot stretch; the
// ball and the pins meet through the multibody solver's contacts.
struct MultiBodyStage {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btMultiBodyConstraintSolver solver;
    std::unique_ptr<btMultiBodyDynamicsWorld> world;
    btSphereShape node{kNodeRadius}, ball{kBallRadius};
    btCapsuleShape pin{kPinRadius, kPinHeight - 2 * kPinRadius};
    btBoxShape block{btVector3(1.5f, 0.5f, 1.0f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btMultiBody>> ropes;
    std::vector<std::unique_ptr<btMultiBodyLinkCollider>> links;
    static constexpr int kSolidGroup = 2, kRopeGroup = 1;

    explicit MultiBodyStage(bool withScene = true) {
        PhysicsSettings s;
        world = std::make_unique<btMultiBodyDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        btContactSolverInfo& info = world->getSolverInfo();
        info.m_numIterations = s.solverIterations;
        info.m_restitutionVelocityThreshold = s.bounceThreshold;
        if (!withScene) return;
        for (int b = 0; b < kBlocks; ++b) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&block);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(BlockX(b), kBlockY, 0)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world->addCollisionObject(o.get(), kSolidGroup, kSolidGroup);
            statics.push_back(std::move(o));
            for (int p = 0; p < kPinsPerBlock; ++p) {
                btVector3 inertia;
                pin.calculateLocalInertia(kPinMass, inertia);
                btRigidBody::btRigidBodyConstructionInfo ci(kPinMass, nullptr, &pin, inertia);
                ci.m_startWorldTransform.setOrigin(btVector3(PinX(b, p), kPinY, 0));
                auto body = std::make_unique<btRigidBody>(ci);
                body->setSleepingThresholds(s.sleepLinearThreshold, s.sleepAngularThreshold);
                world->addRigidBody(body.get(), kSolidGroup, kSolidGroup);
                bodies.push_back(std::move(body));
            }
        }
        for (int r = 0; r < kRopes; ++r) Rope(HookX(r), kSwing);
    }

    // A rope hanging from (x, hook) whose ball starts at `swing` sideways, the chain turning as one.
    btMultiBody* Rope(float x, float swing) {
        const int n = kNodes + 1;  // ten nodes and the ball
        auto mb = std::make_unique<btMultiBody>(n, 0.0f, btVector3(0, 0, 0), true, false);
        mb->setBasePos(btVector3(x, kHookY, 0));
        mb->setWorldToBaseRot(btQuaternion::getIdentity());
        for (int i = 0; i < n; ++i) {
            bool isBall = i == kNodes;
            btCollisionShape& shape = isBall ? static_cast<btCollisionShape&>(ball) : node;
            float mass = isBall ? kBallMass : kNodeMass;
            btVector3 inertia;
            shape.calculateLocalInertia(mass, inertia);
            // Each link turns about its own centre, one unit below the centre of the link above.
            btVector3 toPivot = i == 0 ? btVector3(0, 0, 0) : btVector3(0, -1, 0);
            mb->setupRevolute(i, mass, inertia, i - 1, btQuaternion::getIdentity(), btVector3(0, 0, 1), toPivot,
                              btVector3(0, 0, 0), true);
        }
        mb->finalizeMultiDof();
        mb->setLinearDamping(0);
        mb->setAngularDamping(0);
        mb->setHasSelfCollision(false);
        // The straight chain turning about the hook moves the ball at `swing`.
        mb->setJointVel(0, swing / static_cast<float>(kNodes));
        btAlignedObjectArray<btQuaternion> scratchQ;
        btAlignedObjectArray<btVector3> scratchM;
        mb->forwardKinematics(scratchQ, scratchM);
        world->addMultiBody(mb.get());
        for (int i = 0; i < n; ++i) {
            bool isBall = i == kNodes;
            auto col = std::make_unique<btMultiBodyLinkCollider>(mb.get(), i);
            col->setCollisionShape(isBall ? static_cast<btCollisionShape*>(&ball) : &node);
            btTransform t;
            t.setIdentity();
            t.setOrigin(mb->localPosToWorld(i, btVector3(0, 0, 0)));
            col->setWorldTransform(t);
            world->addCollisionObject(col.get(), isBall ? kSolidGroup : kRopeGroup, isBall ? kSolidGroup : 0);
            mb->getLink(i).m_collider = col.get();
            links.push_back(std::move(col));
        }
        ropes.push_back(std::move(mb));
        return ropes.back().get();
    }

    // Share past its length of a rope's hook-to-ball path.
    static double Stretch(btMultiBody& mb) {
        double length = (mb.getLink(0).m_collider->getWorldTransform().getOrigin() - mb.getBasePos()).length();
        for (int i = 1; i < mb.getNumLinks(); ++i)
            length += (mb.getLink(i).m_collider->getWorldTransform().getOrigin() -
                       mb.getLink(i - 1).m_collider->getWorldTransform().getOrigin())
                          .length();
        return length / kNodes - 1.0;
    }

    ~MultiBodyStage() {
        for (auto& c : links) world->removeCollisionObject(c.get());
        for (auto& m : ropes) world->removeMultiBody(m.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
        for (auto& o : statics) world->removeCollisionObject(o.get());
    }
};

// One simulated second of the stage scene with articulated ropes, with the rope's stretch.
void BM_SolverChoiceMultiBody(benchmark::State& state) {
    state.SetLabel("articulated ropes");
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<MultiBodyStage>();
        state.ResumeTiming();
        for (int s = 0; s < 50; ++s) stage->world->stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(stage->bodies[0]->getWorldTransform());
        stage.reset();
        state.ResumeTiming();
    }
    auto stretch = [](float swing, bool worst) {
        MultiBodyStage stage(false);
        btMultiBody* rope = stage.Rope(0.0f, swing);
        double most = 0, last = 0;
        for (int s = 0; s < 150; ++s) {
            stage.world->stepSimulation(kStep, 0, kStep);
            last = MultiBodyStage::Stretch(*rope);
            most = std::max(most, last);
        }
        return worst ? most : last;
    };
    state.counters["stretchAtRestPct"] = 100.0 * stretch(0.0f, false);
    state.counters["stretchSwingingPct"] = 100.0 * stretch(15.0f, true);
}
BENCHMARK(BM_SolverChoiceMultiBody)->Unit(benchmark::kMillisecond);

}  // namespace
