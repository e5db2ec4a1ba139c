// Geometry helpers: segment crossing, Bézier sampling, and the physics probes.
#include "framework/geometry/ObjectSearcher.h"
#include "framework/geometry/VornikMath.h"
#include "game/geometry/BezierCurve.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "support/EngineFixture.h"

using namespace platform;
using Vornik::ObjectSearcher;
using Vornik::VornikMath;

// Checks pure geometry by hand-worked numbers and the physics probes against boxes placed in a
// live scene. The math tests need no engine. The probe tests place colliders on named layers, then
// ask with a layer mask, so each result depends on shape, reach and layer together. Sizes and
// distances are chosen close to an edge, which makes them show whether a size means a half or a
// whole.
TEST(VornikMathTest, SegmentsTouchingAtAnEndCrossAndParallelOnesDoNot) {
    struct Case {
        glm::vec2 a, b, c, d;
        bool cross;
        // How far along the second segment the crossing lies: when the crossing is at that
        // segment's start the rate is 0, though it is halfway along the first.
        float rate;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, 0.5f},
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, true, 0.0f},   // touches the second segment's start
        {{0, 0}, {2, 0}, {1, 2}, {1, 0}, true, 1.0f},   // ... and its end
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0.0f},  // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0.0f},  // collinear
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, false, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a miss must really write 0 and not leave the
        // variable alone.
        float rate = 7.0f;
        EXPECT_EQ(VornikMath::IsCross(c.a, c.b, c.c, c.d, rate), c.cross);
        EXPECT_FLOAT_EQ(rate, c.rate);
    }
}

TEST(VornikMathTest, BezierOfThreePointsHitsItsEndsAndStaysOnEqualPoints) {
    std::vector<glm::vec2> same(3, glm::vec2(2, 3));
    for (float r : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(VornikMath::CalcBezierPos2(same, r), glm::vec2(2, 3));
    std::vector<glm::vec2> bent{{0, 0}, {1, 2}, {2, 0}};
    EXPECT_EQ(VornikMath::CalcBezierPos2(bent, 0.0f), glm::vec2(0, 0));
    EXPECT_EQ(VornikMath::CalcBezierPos2(bent, 1.0f), glm::vec2(2, 0));
    // Here 0.25 * (0, 0) + 0.5 * (1, 2) + 0.25 * (2, 0) = (1, 1).
    EXPECT_EQ(VornikMath::CalcBezierPos2(bent, 0.5f), glm::vec2(1, 1));  // (1-t)²P0 + 2t(1-t)P1 + t²P2
    EXPECT_NEAR(VornikMath::VecToDeg(glm::vec2(0, 1)), 90.0f, 1e-4);
    // Compares the first number with the second: equal gives 0, and a smaller first gives -1.
    EXPECT_EQ(VornikMath::GetSign(2, 2), 0);
    EXPECT_EQ(VornikMath::GetSign(1, 2), -1);
}

TEST(BezierCurveTest, ElevenPointsEndingOnTheLastControlPoint) {
    // Holds a stale point on purpose: the size of 11 and the front at zero show that old contents
    // are dropped, not appended to.
    std::vector<glm::vec3> points{glm::vec3(9)};
    BezierCurve::GetBezierCurve(glm::vec3(0), glm::vec3(1, 1, 0), glm::vec3(2, 1, 0), glm::vec3(3, 0, 0),
                                points);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), glm::vec3(0));
    EXPECT_EQ(points.back(), glm::vec3(3, 0, 0));
}

class ProbeTest : public EngineTest {
  protected:
    // The collider is one unit wide before scaling, so the scale is the box's full size: a scale
    // of 4 at x = 0 reaches from -2 to 2.
    SceneObject* Box(const glm::vec3& pos, const glm::vec3& scale, const char* layer) {
        SceneObject* o = CreateObject("Box");
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale(scale);
        o->AddComponent<BoxCollider>();
        return o;
    }
};

TEST_F(ProbeTest, IsLandNeedsABlockUnderBothProbes) {
    // Its top is at -1 + 0.5 = -0.5, just within the 0.5 reach below the asked point.
    Box(glm::vec3(0, -1, 0), glm::vec3(4, 1, 1), "Block");
    EXPECT_TRUE(VornikMath::IsLand(glm::vec3(0, 0, 0), 0.5f));
    // Only the right probe (x + 0.1) is over the block.
    Box(glm::vec3(10.55f, -1, 0), glm::vec3(1, 1, 1), "Block");
    // The block's left edge is at 10.55 - 0.5 = 10.05: the probe at 10.1 has ground under it and
    // the other has none, so this is not land.
    EXPECT_FALSE(VornikMath::IsLand(glm::vec3(10.0f, 0, 0), 0.5f));
    // Another layer is no block.
    Box(glm::vec3(20, -1, 0), glm::vec3(4, 1, 1), "Default");
    EXPECT_FALSE(VornikMath::IsLand(glm::vec3(20, 0, 0), 0.5f));
}

TEST_F(ProbeTest, QueriesByShapeAndLayer) {
    Box(glm::vec3(0, 0, 0), glm::vec3(1), "StageObject");
    int stage = Layers::Mask({"StageObject"});
    // The Point form finds nothing even at the box's own centre, since a point has no volume to
    // overlap with.
    EXPECT_FALSE(ObjectSearcher::GetObject(ObjectSearcher::Form::Point, glm::vec3(0), glm::vec3(1),
                                           glm::vec3(0), stage));
    // The size counts as half extents: from 1.2 the query reaches back to 0.2, inside the box's
    // face at 0.5. Taken as a full size it would stop at 0.7 and miss.
    auto boxes = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, glm::vec3(1.2f, 0, 0), glm::vec3(1),
                                           glm::vec3(0), stage);
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->size(), 1u);
    EXPECT_TRUE(ObjectSearcher::OverlapBox(glm::vec3(0), glm::vec3(1), glm::vec3(0), Layers::Mask({"Block"}))
                    .empty());
    // A sphere that already overlaps counts even without moving.
    EXPECT_TRUE(ObjectSearcher::HasObject(ObjectSearcher::Form::Sphere, glm::vec3(0.9f, 0, 0),
                                          glm::vec3(0.5f), glm::vec3(1, 0, 0), 0.0f, stage));
    // The near face is at x = -0.5, 4.5 away from the start, so a length of 10 reaches it and a
    // length of 2 does not.
    EXPECT_TRUE(ObjectSearcher::HasObject(glm::vec3(-5, 0, 0), glm::vec3(1, 0, 0), 10.0f, stage));
    EXPECT_FALSE(ObjectSearcher::HasObject(glm::vec3(-5, 0, 0), glm::vec3(1, 0, 0), 2.0f, stage));
    EXPECT_NE(ObjectSearcher::RaycastHit(ObjectSearcher::Form::Point, glm::vec3(0, 5, 0), glm::vec3(0),
                                         glm::vec3(0, -1, 0), 10.0f, stage),
              nullptr);
}

TEST_F(ProbeTest, TheFirst2dRayHitGivesItsDistanceAndPointOrMinusOneAndZero) {
    SceneObject* wall = CreateObject("Wall");
    wall->SetLayer(Layers::NameToLayer("StageObject"));
    wall->transform().SetPosition(glm::vec3(5, 0, 0));
    // Two units wide around x = 5, so the near face is at x = 4, which is the distance and the x
    // expected below.
    wall->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    int stage = Layers::Mask({"StageObject"});
    EXPECT_NEAR(ObjectSearcher::GetDistance({0, 0}, {1, 0}, 10.0f, stage), 4.0f, 1e-3f);
    // Cast from y = 0.5 so that the point's y has to come from the ray; the wall's centre is at y
    // = 0.
    glm::vec2 at = ObjectSearcher::GetPoint({0, 0.5f}, {1, 0}, 10.0f, stage);
    EXPECT_NEAR(at.x, 4.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);
    struct Miss {
        const char* why;
        glm::vec2 direction;
        float distance;
        int mask;
    };
    for (const Miss& m : {Miss{"away from it", {-1, 0}, 10.0f, stage}, Miss{"too short", {1, 0}, 3.0f, stage},
                          Miss{"another layer", {1, 0}, 10.0f, Layers::Mask({"Block"})}}) {
        SCOPED_TRACE(m.why);
        // A distance of -1 cannot be mistaken for a hit, while the zero point below could also be
        // a hit at the origin. Use the distance to tell whether there was one.
        EXPECT_EQ(ObjectSearcher::GetDistance({0, 0}, m.direction, m.distance, m.mask), -1.0f);
        EXPECT_EQ(ObjectSearcher::GetPoint({0, 0}, m.direction, m.distance, m.mask), glm::vec2(0.0f));
    }
}
