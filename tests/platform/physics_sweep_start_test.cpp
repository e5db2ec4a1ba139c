// A sweep reports what it meets on its way, not what it already overlaps where it starts.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Sweeps boxes and spheres along x towards a unit sphere at the origin and checks that a collider
// overlapped at the start is not reported. One frame runs after the sphere is created and before
// the casts. Single and collecting box casts must agree.
struct SweepCase {
    float startX;
    bool hits;
    float distance;
};

class SweepStartTest : public EngineTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepStartTest, BoxSweptRightPastAUnitSphere) {
    auto c = GetParam();
    CreateObject("Sphere")->AddComponent<SphereCollider>()->SetRadius(1.0f);
    Frames(1);
    RaycastHit hit;
    bool any = Physics::BoxCast({c.startX, 0, 0}, {0.5f, 2, 0}, {1, 0, 0}, hit, Physics::kIdentity, 5.0f);
    EXPECT_EQ(any, c.hits);
    if (c.hits) {
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
    EXPECT_EQ(Physics::BoxCastAll({c.startX, 0, 0}, {0.5f, 2, 0}, {1, 0, 0}, Physics::kIdentity, 5.0f).size(),
              c.hits ? 1u : 0u);
}

// The box has half width 0.5 and the sphere begins at x = -1: from -3 the gap is 2.5 - 1 = 1.5,
// from -1.6 it is 0.1. Starts at -1.2 and 0.3 overlap, and 4 is already past.
INSTANTIATE_TEST_SUITE_P(Starts, SweepStartTest,
                         ::testing::Values(SweepCase{-3.0f, true, 1.5f}, SweepCase{-1.6f, true, 0.1f},
                                           SweepCase{-1.2f, false, 0}, SweepCase{0.3f, false, 0},
                                           SweepCase{4.0f, false, 0}));

TEST(SweepStartSphereTest, SphereSweepStartingInsideMissesThatCollider) {
    platform::Engine engine;
    CreateObject("Sphere")->AddComponent<SphereCollider>()->SetRadius(1.0f);
    engine.Frame(1.0 / 60.0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0.5f, 0, 0}, 0.2f, {1, 0, 0}, hit, 3.0f));
    // From outside, the same sphere is met after 3 - 1 - 0.2 = 1.8.
    EXPECT_TRUE(Physics::SphereCast({-3.0f, 0, 0}, 0.2f, {1, 0, 0}, hit, 3.0f));
}

}  // namespace
