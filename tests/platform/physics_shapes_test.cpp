// Shapes and mass properties of 3D bodies, as pure functions of the colliders' descriptions.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/detail/BulletShapes.h"

using namespace platform;
using namespace platform::physics_detail;

namespace {

ColliderShape Shape(ColliderShape::Kind kind) {
    ColliderShape s;
    s.kind = kind;
    return s;
}

}  // namespace

TEST(PhysicsShapesTest, SizesFollowTheObjectsScaleWhateverItsSign) {
    ColliderShape sphere = Shape(ColliderShape::Kind::Sphere);
    sphere.radius = 0.5f;
    ShapeParts s = MakeShape(sphere, {1, -3, 2});
    EXPECT_FLOAT_EQ(s.minExtent, 1.5f);  // the largest scale, sign aside
    EXPECT_NEAR(s.volume, 4.18879f * 1.5f * 1.5f * 1.5f, 1e-4f);
    EXPECT_NEAR(s.inertiaPerMass.x(), 0.4f * 1.5f * 1.5f, 1e-4f);

    ColliderShape box = Shape(ColliderShape::Kind::Box);
    box.halfExtents = {1, 0.5f, 0.25f};
    ShapeParts b = MakeShape(box, {2, 1, -1});
    EXPECT_FLOAT_EQ(b.volume, 8.0f * 2 * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(b.minExtent, 0.25f);
    EXPECT_FLOAT_EQ(b.shape->getMargin(), 0.04f);

    ColliderShape capsule = Shape(ColliderShape::Kind::Capsule);
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    capsule.direction = 0;  // along x: the radius scales with y and z
    ShapeParts c = MakeShape(capsule, {2, 1, 1});
    EXPECT_FLOAT_EQ(c.minExtent, 0.5f);
    // The cylinder between the caps is the scaled height less both caps.
    EXPECT_NEAR(c.volume, 3.14159265f * 0.25f * 5.0f + 4.18879f * 0.125f, 1e-4f);
}

TEST(PhysicsShapesTest, DegenerateSizesStayUsable) {
    ColliderShape box = Shape(ColliderShape::Kind::Box);
    box.halfExtents = {0, 1, 1};
    ShapeParts b = MakeShape(box, {1, 1, 1});
    EXPECT_GT(b.minExtent, 0.0f);
    EXPECT_GT(b.volume, 0.0f);
    EXPECT_LT(b.shape->getMargin(), b.minExtent);  // a margin thicker than the box would round it off

    ColliderShape sphere = Shape(ColliderShape::Kind::Sphere);
    sphere.radius = 1.0f;
    ShapeParts s = MakeShape(sphere, {NAN, 1, 1});  // a broken scale counts as none
    EXPECT_FLOAT_EQ(s.minExtent, 1.0f);

    ShapeParts hull = MakeShape(Shape(ColliderShape::Kind::Convex), {1, 1, 1});
    EXPECT_TRUE(hull.noVertices);
    EXPECT_GT(hull.volume, 0.0f);
}

TEST(PhysicsShapesTest, VolumeCentreWeighsPartsByVolume) {
    EXPECT_EQ(VolumeCentre({1, 3}, {{0, 0, 0}, {4, 0, 0}}), glm::vec3(3, 0, 0));
    EXPECT_EQ(VolumeCentre({0, 0}, {{0, 0, 0}, {4, 2, 0}}), glm::vec3(2, 1, 0));  // no volume: equal shares
}

TEST(PhysicsShapesTest, CombinedInertiaMovesEachPartToTheCentreOfMass) {
    // Two equal spheres of radius 1 at x = -2 and x = 2: about x each spins on its own axis; about y
    // and z each also swings round the centre (the parallel axis theorem adds d squared).
    float own = 0.4f;
    MassPart left{1.0f, btTransform(btQuaternion::getIdentity(), btVector3(-2, 0, 0)),
                  btVector3(own, own, own)};
    MassPart right{1.0f, btTransform(btQuaternion::getIdentity(), btVector3(2, 0, 0)),
                   btVector3(own, own, own)};
    btVector3 i = CombinedInertia({left, right});
    EXPECT_NEAR(i.x(), own, 1e-5f);
    EXPECT_NEAR(i.y(), own + 4.0f, 1e-5f);
    EXPECT_NEAR(i.z(), own + 4.0f, 1e-5f);

    // A thin rod along x turned to lie along y, at the centre: its small inertia is now about y.
    MassPart rod{1.0f, btTransform(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0, 0)),
                 btVector3(0.01f, 1.0f, 1.0f)};
    btVector3 turned = CombinedInertia({rod});
    EXPECT_NEAR(turned.x(), 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y(), 0.01f, 1e-5f);
    EXPECT_NEAR(turned.z(), 1.0f, 1e-5f);
}
