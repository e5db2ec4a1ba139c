// 2D shapes: polygon outlines cut into convex pieces, the polygons Box2D accepts, body mass.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics2d/PolygonTriangulation.h"
#include "platform/physics2d/detail/Box2DShapes.h"

using namespace platform;
using namespace platform::physics2d_detail;

namespace {

float TotalArea(const std::vector<std::vector<glm::vec2>>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += SignedArea(p);
    return a;
}

}  // namespace

TEST(PolygonTriangulationTest, ConvexOutlinesStayWholeAndTurnCounterClockwise) {
    std::vector<glm::vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    EXPECT_FLOAT_EQ(SignedArea(square), -1.0f);
    auto pieces = ConvexPieces(square, 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(SignedArea(pieces[0]), 1.0f);
    // Too many corners for one piece: triangles of the same area.
    std::vector<glm::vec2> octagon;
    for (int i = 0; i < 8; ++i) octagon.push_back({std::cos(i * 0.785398f), std::sin(i * 0.785398f)});
    auto split = ConvexPieces(octagon, 6);
    EXPECT_EQ(split.size(), 6u);
    EXPECT_NEAR(TotalArea(split), SignedArea(octagon), 1e-5f);
}

TEST(PolygonTriangulationTest, ConcaveOutlinesBecomeTrianglesInsideThem) {
    // An L: six corners, one of them reflex.
    std::vector<glm::vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_FALSE(IsConvex(l));
    auto pieces = ConvexPieces(l, 8);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_NEAR(TotalArea(pieces), 3.0f, 1e-5f);
    for (const auto& tri : pieces) {
        EXPECT_GT(SignedArea(tri), 0.0f);
        glm::vec2 centre = (tri[0] + tri[1] + tri[2]) / 3.0f;
        EXPECT_FALSE(centre.x > 1 && centre.y > 1) << "a triangle covers the L's notch";
    }
}

TEST(PolygonTriangulationTest, OutlinesThatAreNoPolygonGiveWhatCanBeClipped) {
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 0}}).empty());
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 0}, {2, 0}}));  // all corners straight
    // A bow tie crosses itself: the clipping stops instead of running on.
    auto bowTie = Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_LE(bowTie.size(), 2u);
}

TEST(Box2DShapesTest, PolygonsNeedDistinctCornersAndArea) {
    EXPECT_TRUE(UsablePolygon({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(UsablePolygon({{0, 0}, {1, 0}}));
    EXPECT_FALSE(UsablePolygon({{0, 0}, {1, 0}, {1, 0.001f}}));  // two corners welded together
    EXPECT_FALSE(UsablePolygon({{0, 0}, {1, 0}, {2, 0}}));       // no area
    std::vector<b2Vec2> many;
    for (int i = 0; i <= b2_maxPolygonVertices; ++i) many.push_back({std::cos(i * 0.5f), std::sin(i * 0.5f)});
    EXPECT_FALSE(UsablePolygon(many));
}

TEST(Box2DShapesTest, BodyMassTakesItsShapeFromTheFixturesAndItsAmountFromTheBody) {
    b2MassData shapes;
    shapes.mass = 2.0f;  // area 2 at density 1
    shapes.center = b2Vec2(1, 0);
    shapes.I = 2.0f * 0.5f + 2.0f * 1.0f;  // central 1 per unit mass, moved by 1 to the origin
    b2MassData m = BodyMass(shapes, true, 4.0f, false);
    EXPECT_FLOAT_EQ(m.mass, 4.0f);
    EXPECT_FLOAT_EQ(m.center.x, 1.0f);
    EXPECT_FLOAT_EQ(m.I, 4.0f * 0.5f + 4.0f * 1.0f);

    EXPECT_FLOAT_EQ(BodyMass(shapes, true, 4.0f, true).I, 0.0f);  // fixed rotation: no turning
    EXPECT_FLOAT_EQ(BodyMass(shapes, true, -1.0f, false).mass, 1.0f);
    EXPECT_FLOAT_EQ(BodyMass(shapes, true, NAN, false).mass, 1.0f);

    b2MassData none = BodyMass(shapes, false, 3.0f, false);  // no fixtures: a small inertia at the origin
    EXPECT_FLOAT_EQ(none.center.x, 0.0f);
    EXPECT_FLOAT_EQ(none.I, 0.3f);
}
