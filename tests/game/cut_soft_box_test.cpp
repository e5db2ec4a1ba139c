// Slicing a soft box: the geometry of one cut (sides, caps, the merge of each face into one fan),
// the pieces' masses, a property run over random boxes and planes, and the box in play: ready
// only after a moment, replaced by two bodies that keep its motion.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/cut/DVector3.h"
#include "game/cut/MeshSlicer.h"
#include "game/cut/SoftBox.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Primitives.h"
#include "support/EngineFixture.h"

namespace {

constexpr double kDelta = static_cast<double>(1e-9f);

const platform::Mesh& UnitBox() {
    static std::shared_ptr<platform::Mesh> box = platform::Primitives::Box();
    return *box;
}

SlicePlane PlaneThrough(DVector3 normal, DVector3 point) {
    return SlicePlane{normal.normalized(), 0.0}.Through(point);
}

int CapTriangles(const SliceSide& side) {
    int caps = 0;
    for (int i = 0; i + 2 < side.IndexCount(); i += 3)
        if (side.uvs[i] == glm::vec2(0) && side.uvs[i + 1] == glm::vec2(0) && side.uvs[i + 2] == glm::vec2(0))
            ++caps;
    return caps;
}

// A closed surface: its triangles' area vectors add up to nothing. Wound outwards: each triangle of
// the (convex) piece faces away from the piece's middle. Returns what is wrong, or "".
std::string ClosedAndOutward(const SliceSide& side) {
    if (side.IndexCount() == 0 || side.IndexCount() % 3 != 0) return "not whole triangles";
    DVector3 middle, areaSum;
    double area = 0.0;
    for (const DVector3& p : side.vertices) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "a vertex is not a number";
        middle = middle + p / static_cast<double>(side.IndexCount());
    }
    for (int i = 0; i < side.IndexCount(); i += 3) {
        DVector3 n =
            DVector3::Cross(side.vertices[i + 1] - side.vertices[i], side.vertices[i + 2] - side.vertices[i]);
        areaSum = areaSum + n;
        area += std::sqrt(n.sqrMagnitude());
    }
    if (std::sqrt(areaSum.sqrMagnitude()) > 1e-6 * area)
        return "open: area vectors add to " + areaSum.ToString();
    for (int i = 0; i < side.IndexCount(); i += 3) {
        DVector3 n =
            DVector3::Cross(side.vertices[i + 1] - side.vertices[i], side.vertices[i + 2] - side.vertices[i]);
        if (n.sqrMagnitude() < 1e-18) continue;  // a sliver where the plane grazes a corner
        DVector3 centre = (side.vertices[i] + side.vertices[i + 1] + side.vertices[i + 2]) / 3.0;
        if (DVector3::Dot(n.normalized(), centre - middle) < -1e-7)
            return "triangle " + std::to_string(i / 3) + " faces in";
    }
    return "";
}

}  // namespace

TEST(DVector3Test, PrintsFiveDecimalsAndComputesInDoublePrecision) {
    EXPECT_EQ(DVector3(1, -2.5, 0).ToString(), "(1.00000, -2.50000, 0.00000)");
    EXPECT_EQ(DVector3(1.0 / 3.0, 2, 123456.789).ToString(), "(0.33333, 2.00000, 123456.78900)");
    DVector3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_DOUBLE_EQ(DVector3::Dot(a, b), 32.0);
    DVector3 c = DVector3::Cross(a, b);
    EXPECT_EQ(c.ToString(), "(-3.00000, 6.00000, -3.00000)");
    EXPECT_DOUBLE_EQ((a * 2.0 - b / 2.0).sqrMagnitude(), 0.0 + 2.25 + 9.0);
    EXPECT_TRUE(std::isnan(DVector3().normalized().x));
    EXPECT_EQ(DVector3(glm::vec3(0.1f)).ToVector3(), glm::vec3(0.1f));
}

TEST(MeshSlicerTest, APlaneThroughTheMiddleGivesTwoClosedBoxesWithTwoTriangleCaps) {
    ASSERT_GT(SliceSide{}.Volume(), -1.0);
    std::optional<MeshSlice> slice =
        MeshSlicer::Slice(UnitBox(), glm::dmat4(1.0), PlaneThrough({1, 0, 0}, {0, 0, 0}), kDelta);
    ASSERT_TRUE(slice);
    for (const SliceSide* side : {&slice->a, &slice->b}) {
        EXPECT_EQ(ClosedAndOutward(*side), "");
        EXPECT_NEAR(side->Volume(), 0.5, 1e-9);
        // Six faces of two triangles each: the four cut faces merged back into quads, and the cap.
        EXPECT_EQ(side->IndexCount(), 36);
        EXPECT_EQ(CapTriangles(*side), 2);
    }
    // Side A lies along the normal; its cap faces back against it, side B's along it.
    for (const DVector3& p : slice->a.vertices) EXPECT_GE(p.x, -1e-12);
    for (int i = 0; i < slice->a.IndexCount(); ++i) {
        if (slice->a.uvs[i] == glm::vec2(0) && std::fabs(slice->a.vertices[i].x) < 1e-12) {
            EXPECT_EQ(slice->a.normals[i], glm::vec3(-1, 0, 0));
        }
    }
    for (int i = 0; i < slice->b.IndexCount(); ++i) {
        if (slice->b.uvs[i] == glm::vec2(0) && std::fabs(slice->b.vertices[i].x) < 1e-12) {
            EXPECT_EQ(slice->b.normals[i], glm::vec3(1, 0, 0));
        }
    }
}

TEST(MeshSlicerTest, ACornerOnThePlaneCountsOnSideB) {
    // The plane holds the face x = 0.5: all of the box is on side B, nothing is split.
    MeshSlice split =
        MeshSlicer::SplitTriangles(UnitBox(), glm::dmat4(1.0), PlaneThrough({1, 0, 0}, {0.5, 0, 0}));
    EXPECT_EQ(split.a.IndexCount(), 0);
    EXPECT_EQ(split.b.IndexCount(), 36);
    EXPECT_TRUE(split.cap.empty());
    // Through the corner (0.5, 0.5, 0.5) alone: still no triangle on side A, and no cut.
    MeshSlice corner =
        MeshSlicer::SplitTriangles(UnitBox(), glm::dmat4(1.0), PlaneThrough({1, 1, 1}, {0.5, 0.5, 0.5}));
    EXPECT_EQ(corner.a.IndexCount(), 0);
    EXPECT_FALSE(
        MeshSlicer::Slice(UnitBox(), glm::dmat4(1.0), PlaneThrough({1, 1, 1}, {0.5, 0.5, 0.5}), kDelta));
    // Past the box: left whole.
    EXPECT_FALSE(MeshSlicer::Slice(UnitBox(), glm::dmat4(1.0), PlaneThrough({0, 1, 0}, {0, 3, 0}), kDelta));
}

TEST(MeshSlicerTest, ThePiecesMassesFollowTheirTriangleCounts) {
    struct Case {
        float mass;
        int own, other;
        float expected;
    } cases[] = {
        {10.0f, 36, 36, 10.0f},             // an even cut: both keep the mass
        {10.0f, 48, 36, 10.0f},             // the heavier keeps it
        {10.0f, 12, 36, 10.0f * 2 / 3.0f},  // halfway from half the mass by the share of triangles
        {0.15f, 1, 100, 0.1f},              // never lighter than 0.1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SoftBox::PieceMass(c.mass, c.own, c.other), c.expected, 1e-5) << c.own;
}

TEST(MeshSlicerTest, RandomPlanesThroughRandomBoxesGiveTwoClosedPiecesOfTheWholeVolume) {
    std::mt19937 random(18u);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), size(0.2, 4.0);
    int cuts = 0, misses = 0;
    // Planes through corners, edges and faces first, then random ones.
    std::vector<std::pair<DVector3, DVector3>> planes = {
        {{1, 0, 0}, {0.5, 0, 0}},       {{1, 1, 0}, {0, 0, 0}},       {{1, 1, 0}, {0.5, 0.5, 0}},
        {{1, 1, 1}, {0, 0, 0}},         {{1, 1, 1}, {0.5, 0.5, 0.5}}, {{0, 1, 0}, {0, 0.5 - 1e-12, 0}},
        {{1, 1e-13, 0}, {1e-13, 0, 0}},
    };
    while (planes.size() < 1000) {
        DVector3 n(unit(random), unit(random), unit(random));
        if (n.sqrMagnitude() < 1e-6) continue;
        planes.emplace_back(n, DVector3(unit(random), unit(random), unit(random)) * 0.8);
    }
    for (size_t i = 0; i < planes.size(); ++i) {
        glm::dvec3 scale(size(random), size(random), size(random));
        glm::dquat turn = glm::normalize(glm::dquat(unit(random), unit(random), unit(random), unit(random)));
        glm::dvec3 at(unit(random) * 10, unit(random) * 10, unit(random));
        glm::dmat4 toWorld =
            glm::translate(glm::dmat4(1.0), at) * glm::mat4_cast(turn) * glm::scale(glm::dmat4(1.0), scale);
        if (i < 7) toWorld = glm::dmat4(1.0);
        // The plane through a point of the box's local space, in world space.
        glm::dvec4 p = toWorld * glm::dvec4(planes[i].second.x, planes[i].second.y, planes[i].second.z, 1.0);
        SlicePlane plane = PlaneThrough(planes[i].first, {p.x, p.y, p.z});
        std::optional<MeshSlice> slice = MeshSlicer::Slice(UnitBox(), toWorld, plane, kDelta);
        if (!slice) {
            // Only when every corner is on one side of the plane (or on it).
            int above = 0, below = 0;
            for (const glm::vec3& v : UnitBox().vertices()) {
                glm::dvec4 w = toWorld * glm::dvec4(v, 1.0);
                double s = plane.SignedDistance({w.x, w.y, w.z});
                above += s > 1e-9 * glm::length(scale);
                below += s < -1e-9 * glm::length(scale);
            }
            EXPECT_TRUE(above == 0 || below == 0) << "plane " << i << " cuts the box but left it whole";
            ++misses;
            continue;
        }
        ++cuts;
        EXPECT_EQ(ClosedAndOutward(slice->a), "") << "plane " << i << ", side A";
        EXPECT_EQ(ClosedAndOutward(slice->b), "") << "plane " << i << ", side B";
        EXPECT_GT(slice->a.Volume(), 0.0) << i;
        EXPECT_GT(slice->b.Volume(), 0.0) << i;
        EXPECT_NEAR(slice->a.Volume() + slice->b.Volume(), 1.0, 1e-6) << "plane " << i;
        // Every piece's vertex stays inside the box.
        for (const SliceSide* side : {&slice->a, &slice->b})
            for (const DVector3& v : side->vertices)
                ASSERT_LE(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 0.5 + 1e-9) << i;
    }
    // The run exercised both outcomes.
    EXPECT_GT(cuts, 500);
    EXPECT_GT(misses, 0);
}

class SoftBoxTest : public EngineTest {
  protected:
    platform::SceneObject* PlaceBox(const glm::vec3& at) {
        platform::SceneObject* obj = platform::Instantiate(
            platform::Resources::Load<platform::Template>("templates/gimmick/soft_box.json"));
        obj->transform().SetPosition(at);
        return obj;
    }
};

TEST_F(SoftBoxTest, ABoxIsSlicedOnlyOnceReadyIntoTwoMovingPiecesOfItsMass) {
    platform::SceneObject* obj = PlaceBox({0, 0, 0});
    auto* box = obj->GetComponent<SoftBox>();
    ASSERT_TRUE(box);
    auto* rb = obj->GetComponent<platform::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 3, 0});
    const float sourceMass = rb->mass();
    SlicePlane plane = PlaneThrough({1, 0, 0}, {0.3, 0, 0});
    box->Cut(plane);  // too early: the box has just appeared
    Frames(1);
    EXPECT_FALSE(obj->IsDestroyed());
    Frames(13);  // 0.2 s
    box->Cut(plane);
    ASSERT_TRUE(obj->IsDestroyed());
    Frames(1);
    std::vector<platform::SceneObject*> pieces;
    for (SoftBox* piece : scene().FindObjectsOfType<SoftBox>()) pieces.push_back(piece->gameObject());
    ASSERT_EQ(pieces.size(), 2u);
    float total = 0.0f;
    for (platform::SceneObject* piece : pieces) {
        EXPECT_EQ(piece->name(), "cut obj");
        auto* pieceRb = piece->GetComponent<platform::Rigidbody>();
        ASSERT_TRUE(pieceRb && piece->GetComponent<SoftBox>());
        EXPECT_EQ(piece->layer(), platform::Layers::NameToLayer("SoftBox"));
        EXPECT_EQ(piece->tag(), "StageObject");
        // The box's climb, less at most a physics step of the world's pull since the cut.
        const float pull = -platform::PhysicsWorld::Get().settings().gravity.y * platform::Time::kFixedDeltaTime;
        EXPECT_GT(pieceRb->velocity().y, 3.0f - 1.5f * pull);
        const platform::Mesh* mesh = piece->GetComponent<platform::MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh->Validate(), "");
        // The opened face is tinted, the box's own faces are not.
        int tinted = 0;
        for (size_t i = 0; i < mesh->colors().size(); ++i) {
            bool cap = mesh->uv()[i] == glm::vec2(0) && std::fabs(mesh->vertices()[i].x - 0.3f) < 1e-5f;
            if (cap) {
                EXPECT_EQ(mesh->colors()[i], piece->GetComponent<SoftBox>()->cutFaceColor);
            }
            tinted += mesh->colors()[i] != glm::vec4(1.0f);
        }
        EXPECT_EQ(tinted, 6);  // the cap's two triangles
        total = std::max(total, pieceRb->mass());
    }
    EXPECT_FLOAT_EQ(total, sourceMass);
}
