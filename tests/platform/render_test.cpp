// Drawing without a window: camera conversions, visibility, meshes, materials, lines and particles.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Lathe.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Writes down visibility hooks as words in the order they arrive. Tests compare the whole list, so
// a missing, repeated or swapped call shows up, which plain counters would not reveal.
class VisibilityProbe : public Component {
  public:
    PLATFORM_COMPONENT_NAME(VisibilityProbe)
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

class RenderTest : public EngineTest {
  protected:
    // The base set-up comes first because the module is added to the engine it prepares. With the
    // Renderer in place, each frame works out what the cameras see, with no window open.
    void SetUp() override {
        EngineTest::SetUp();
        engine().AddModule<Renderer>();
    }
    // The camera is not rotated, so it looks along +z. Placed at z = -10 with the default 60
    // degrees, it sees tan 30° × 10 = 5.77 units up and down at z = 0.
    Camera* MakeCamera(glm::vec3 position, float fov = 60.0f) {
        auto* obj = CreateObject("Main Camera");
        obj->SetTag("MainCamera");
        obj->transform().SetPosition(position);
        auto* cam = obj->AddComponent<Camera>();
        cam->fieldOfView = fov;
        return cam;
    }
    // A small cube with a probe that records its visibility hooks.
    VisibilityProbe* MakeProbe(glm::vec3 position, float size = 0.02f) {
        // The primitive arrives with its mesh renderer, so adding the probe is enough to get
        // hooks. At a scale of 0.02 the cube reaches 0.01 from its centre, less than the 0.05
        // margins used around the view's edges.
        auto* obj = Primitives::CreateObject(PrimitiveType::Cube, "probe");
        obj->transform().SetPosition(position);
        obj->transform().SetLocalScale(glm::vec3(size));
        return obj->AddComponent<VisibilityProbe>();
    }
};

// Sum of the triangles' area vectors: zero for a closed surface whose faces all point one way.
glm::vec3 AreaSum(const Mesh& m) {
    glm::vec3 sum(0.0f);
    auto tri = m.triangles();
    // Triangles are stored as three indices each. Turning one face the wrong way leaves twice its
    // area vector in the sum, so a unit cube with one flipped triangle of area 0.5 gives 1, not 0.
    for (size_t t = 0; t < tri.size(); t += 3) {
        const auto& a = m.vertices()[tri[t]];
        sum += glm::cross(m.vertices()[tri[t + 1]] - a, m.vertices()[tri[t + 2]] - a) * 0.5f;
    }
    return sum;
}

// Share of triangles whose front (clockwise) normal points away from the shape's centre.
float OutwardShare(const Mesh& m) {
    // AreaSum is also zero for a solid turned completely inside out, so this second measure is
    // needed to tell outside from inside.
    auto tri = m.triangles();
    int outward = 0, total = 0;
    for (size_t t = 0; t < tri.size(); t += 3) {
        const auto &a = m.vertices()[tri[t]], &b = m.vertices()[tri[t + 1]], &c = m.vertices()[tri[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        // Triangles without area, such as those that can occur where a surface closes to a point,
        // have no direction and are left out of both counts.
        if (glm::length(n) < 1e-9f) continue;
        ++total;
        // The direction from the middle of the bounds to the middle of the triangle stands for
        // outward. This works for simple solids around their centre; a deeply hollowed shape could
        // have correct faces that fail it.
        if (glm::dot(n, (a + b + c) / 3.0f - m.bounds().center) > 0.0f) ++outward;
    }
    // A mesh with no usable triangle gives 0 instead of dividing by zero, so an empty mesh fails a
    // test that expects 1.
    return total ? static_cast<float>(outward) / static_cast<float>(total) : 0.0f;
}

}  // namespace

TEST_F(RenderTest, ScreenToWorldAtCameraDepthAndBackRoundTripsWithinAPixel) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        float fov;
        bool orthographic;
    };
    const Case cases[] = {
        {"straight", {0, 0, -10}, {0, 0, 0}, 60, false},
        {"moved along the stages", {37.5f, 4.2f, -17}, {0, 0, 0}, 72, false},
        {"tilted", {1, 3, -12}, {12, -8, 3}, 45, false},
        {"orthographic", {2, -1, -5}, {0, 0, 0}, 60, true},
    };
    // The screen is 1080 by 1920, so these are two opposite corners, the centre and two points off
    // the symmetry axes, where a swapped or flipped axis would be noticed.
    const glm::vec2 points[] = {{0, 0}, {540, 960}, {1080, 1920}, {123.4f, 1700.2f}, {1079, 1}};
    for (const auto& c : cases) {
        Camera* cam = MakeCamera(c.position, c.fov);
        cam->transform().SetEulerAngles(c.euler);
        cam->orthographic = c.orthographic;
        // An unrotated camera at z = -17 that looks 17 units ahead lands on z = 0, the plane
        // checked below.
        const float depth = std::abs(c.position.z);
        for (glm::vec2 s : points) {
            glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(s, depth));
            glm::vec3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 1.0f) << c.name << " at " << s.x << "," << s.y;
            EXPECT_NEAR(back.y, s.y, 1.0f) << c.name << " at " << s.x << "," << s.y;
            EXPECT_NEAR(back.z, depth, 1e-3f) << c.name;
            // A tilted camera measures depth along its own view direction, so the same depth
            // doesn't end on z = 0 and just the round trip is checked for it.
            if (c.euler == glm::vec3(0)) {
                EXPECT_NEAR(world.z, 0.0f, 1e-4f) << c.name << ": depth |z| lands on z = 0";
            }
        }
        Destroy(cam->gameObject());
        // The frame lets the destroyed camera go before the next case makes its own with the same
        // tag.
        Frames(1);
    }
}

TEST_F(RenderTest, ScreenCentreAndEdgesFollowTheFieldOfViewAndScreenShape) {
    Camera* cam = MakeCamera({3, 2, -10}, 60);
    // The middle of the screen at depth 10 is straight ahead of the camera, so x and y are the
    // camera's own.
    glm::vec3 centre = cam->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
    // Half the field of view gives half the visible height: tan 30° × 10 = 5.77. The field of view
    // is thus the vertical one, and the width follows from the screen's shape: 5.77 × 1080 / 1920
    // = 3.25.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;
    glm::vec3 topRight = cam->ScreenToWorldPoint({1080, 1920, 10});
    EXPECT_NEAR(topRight.y, 2.0f + halfHeight, 1e-4f);
    EXPECT_NEAR(topRight.x, 3.0f + halfHeight * 1080.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint(topRight).x, 1.0f, 1e-5f);
    // Screen positions are divided by the screen size, 480 / 1920 = 0.25, while the depth of 7
    // passes through unchanged.
    EXPECT_EQ(cam->ScreenToViewportPoint({540, 480, 7}), glm::vec3(0.5f, 0.25f, 7));

    Ray ray = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    // The ray starts on the near plane and not at the camera, so the distance left to z = 0 is 10
    // less the near distance.
    EXPECT_NEAR(ray.GetPoint(10.0f - cam->nearClipPlane).z, 0.0f, 1e-4f);
}

TEST_F(RenderTest, CameraMainPrefersTheTaggedCamera) {
    auto* plain = CreateObject("Other")->AddComponent<Camera>();
    // With no tagged camera around, an untagged one is used instead of returning null.
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive object takes its camera out of the choice although the tag is still there. The
    // next steps do the same by disabling the component and by changing the tag, and no frame is
    // run in between.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    // The answer is kept between calls; every change that decides it is seen at once.
    tagged->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), plain);
    // The camera must be passed over as soon as Destroy is called, before the frame that removes
    // it. Returning it here would hand out a pointer that is about to become invalid.
    Destroy(plain->gameObject());
    EXPECT_EQ(Camera::main(), tagged);  // the first camera left
    Frames(1);
    EXPECT_EQ(Camera::main(), tagged);
    Camera* late = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), late);  // a new tagged camera
}

TEST_F(RenderTest, AProbeJustOutsideTheViewBecomesInvisibleInAHeadlessRun) {
    Camera* cam = MakeCamera({0, 0, -10});
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;
    // At ten units the view is 5.77 high and 3.25 wide on each side of the centre. The cases put
    // the probe 0.05 inside an edge and then 0.05 outside it.
    const float halfWidth = halfHeight * cam->aspect();
    struct Case {
        const char* name;
        glm::vec3 inside, outside;
    };
    // The depth cases bracket the clip planes as seen from z = -10: the probe moves from 0.4 to
    // 0.25 units ahead, and from 995 to 1005. Changing the camera's default clip distances beyond
    // these ranges breaks the test.
    const Case cases[] = {
        {"past the right edge", {halfWidth - 0.05f, 0, 0}, {halfWidth + 0.05f, 0, 0}},
        {"past the top edge", {0, halfHeight - 0.05f, 0}, {0, halfHeight + 0.05f, 0}},
        {"behind the near plane", {0, 0, -9.6f}, {0, 0, -9.75f}},
        {"beyond the far plane", {0, 0, 985}, {0, 0, 995}},
    };
    for (const auto& c : cases) {
        // Each case gets a new probe, so its list starts empty and holds nothing from the case
        // before.
        VisibilityProbe* probe = MakeProbe(c.inside);
        Frames(1);
        EXPECT_EQ(probe->events, (std::vector<std::string>{"visible"})) << c.name;
        probe->transform().SetPosition(c.outside);
        Frames(1);
        EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible"})) << c.name;
        EXPECT_FALSE(probe->gameObject()->GetComponent<MeshRenderer>()->isVisible()) << c.name;
        Frames(1);
        // Staying out of view must add nothing: hooks report changes, not the state in each frame.
        EXPECT_EQ(probe->events.size(), 2u) << c.name << ": told once";
        Destroy(probe->gameObject());
    }
}

TEST_F(RenderTest, SwitchingTheRendererOffMakesItInvisibleAndDeactivatingTheObjectRunsNoHook) {
    MakeCamera({0, 0, -10});
    VisibilityProbe* probe = MakeProbe({0, 0, 0});
    Frames(1);
    auto* renderer = probe->gameObject()->GetComponent<MeshRenderer>();
    // Switching off the renderer leaves the object active, so its components can still be told
    // that it went out of view.
    renderer->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible"}));
    renderer->SetEnabled(true);
    Frames(1);
    probe->gameObject()->SetActive(false);
    Frames(1);
    // The list ends with the second "visible": deactivating the object added no "invisible". Code
    // that pairs the two hooks can't count on the second one when an object is switched off.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
    // The flag drops even though no hook ran, so it is the reliable way to ask whether an inactive
    // object is seen.
    EXPECT_FALSE(renderer->isVisible());
    probe->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(probe->events.back(), "visible");
}

TEST_F(RenderTest, ARendererOnALayerTheCameraDoesNotDrawIsNeverVisible) {
    Camera* cam = MakeCamera({0, 0, -10});
    // This clears bit 5 and leaves the other layers drawn, so the probe on layer 5 is in front of
    // the camera and still skipped.
    cam->cullingMask = ~(1 << 5);
    VisibilityProbe* probe = MakeProbe({0, 0, 0});
    probe->gameObject()->SetLayer(5);
    Frames(2);
    // Not even "invisible" is sent, because the probe was never visible in the first place.
    EXPECT_TRUE(probe->events.empty());
    auto* second = CreateObject("Second")->AddComponent<Camera>();
    second->transform().SetPosition({0, 0, -10});
    // The second camera keeps its default mask and stands in the same place. Being drawn by one
    // camera is enough to count as visible.
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible"}));
}

TEST_F(RenderTest, PrimitivesHaveUnitSizesAndClosedOutwardFacingSurfaces) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},    {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const auto& c : cases) {
        auto mesh = Primitives::Create(c.type);
        SCOPED_TRACE(mesh->name());
        EXPECT_EQ(mesh->Validate(), "");
        // The sizes are those of the whole shape, so the capsule's 2 includes its round ends.
        // Comparing the length of the difference checks the three axes at once.
        EXPECT_NEAR(glm::length(mesh->bounds().size() - c.size), 0.0f, 1e-4f);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
        if (c.closed) {
            EXPECT_NEAR(glm::length(AreaSum(*mesh)), 0.0f, 1e-3f);
            // Exact equality is fine here: when each counted triangle points outward, the share is
            // a number divided by itself.
            EXPECT_EQ(OutwardShare(*mesh), 1.0f);
        } else {
            // The quad faces a camera that looks along +z.
            glm::vec3 n = glm::normalize(AreaSum(*mesh));
            EXPECT_NEAR(n.z, -1.0f, 1e-5f);
        }
        // Stored normals agree with the winding.
        auto tri = mesh->triangles();
        for (size_t t = 0; t < tri.size(); t += 3) {
            const auto& v = mesh->vertices();
            glm::vec3 face = glm::cross(v[tri[t + 1]] - v[tri[t]], v[tri[t + 2]] - v[tri[t]]);
            if (glm::length(face) < 1e-9f) continue;
            // The normal at the triangle's first corner must lie on the same side as the face. On
            // round shapes it leans away from the flat face, so the sign is tested and not the
            // exact direction.
            ASSERT_GT(glm::dot(face, mesh->normals()[tri[t]]), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST_F(RenderTest, LatheTurnsAPinProfileIntoAClosedSolid) {
    // A bowling pin: flat base, belly, neck, round head.
    std::vector<glm::vec2> profile{{0.20f, 0.0f},  {0.30f, 0.3f},  {0.28f, 0.6f}, {0.12f, 1.0f},
                                   {0.16f, 1.25f}, {0.10f, 1.45f}, {0.0f, 1.5f}};
    // Each profile point is a radius and a height, and the curve is turned about the y axis in 20
    // segments.
    auto pin = Lathe(profile, 20);
    EXPECT_EQ(pin->Validate(), "");
    EXPECT_NEAR(pin->bounds().size().y, 1.5f, 1e-5f);
    // The widest point has a radius of 0.3, which gives 0.6 across.
    EXPECT_NEAR(pin->bounds().size().x, 0.6f, 1e-3f);
    // The profile begins at radius 0.2, not on the axis, so the sum only vanishes if the base is
    // closed with a flat cap. An open base would leave about 0.12.
    EXPECT_NEAR(glm::length(AreaSum(*pin)), 0.0f, 1e-3f);
    EXPECT_EQ(OutwardShare(*pin), 1.0f);
    // Same shape from a data file.
    std::string path = WriteTempAsset(
        "meshes/pin.json", R"({"lathe": {"profile": [[0.2, 0], [0.3, 0.3], [0.0, 1.5]], "segments": 12}})");
    auto loaded = Resources::Load<Mesh>(path);
    EXPECT_NEAR(loaded->bounds().size().y, 1.5f, 1e-5f);
}

TEST_F(RenderTest, RecalculateNormalsPointOutOfClockwiseFaces) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});  // clockwise seen from -z
    m.RecalculateNormals();
    // The cross product of the first two edges, (0, 1, 0) and (1, 0, 0), is (0, 0, -1), which
    // points to the side from which the corners run clockwise.
    for (auto& n : m.normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // With three vertices the valid indices are 0 to 2. Setting a bad index is accepted here, and
    // Validate is what reports it, naming the index.
    m.SetTriangles({0, 1, 7});
    EXPECT_NE(m.Validate().find("index 7"), std::string::npos);
}

TEST_F(RenderTest, GltfMeshesArriveInTheGamesAxesAndWinding) {
    const std::string gltf = R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0, "translation": [2, 0, 0]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1]}}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0}]}],
      "buffers": [{"byteLength": 104, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA+AAABAAIAAAA="}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 72, "byteLength": 24}, {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}]
    })";
    auto mesh = Resources::Load<Mesh>(WriteTempAsset("meshes/tri.gltf", gltf));
    ASSERT_EQ(mesh->vertexCount(), 3);
    // x mirrored (the node's translation too), facing kept, triangle turned round, v flipped.
    EXPECT_EQ(mesh->vertices()[0], glm::vec3(-2, 0, 0));
    // The node's shift of 2 is applied before the mirroring: 1 + 2 = 3, then negated to -3.
    // Mirroring first and shifting afterwards would give 1.
    EXPECT_EQ(mesh->vertices()[1], glm::vec3(-3, 0, 0));
    EXPECT_EQ(mesh->vertices()[2], glm::vec3(-2, 1, 0));
    // Mirroring one axis reverses the turning direction of a triangle, so two of its corners are
    // swapped to keep the front at the front.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh->normals()[0], glm::vec3(0, 0, 1));
    // The v coordinate counts from the other end of the image: 1 - 0.25 = 0.75.
    EXPECT_EQ(mesh->uv()[2], glm::vec2(0, 0.75f));
    // The material's base colour ends up in the vertex colours, so the mesh keeps it without a
    // separate material.
    EXPECT_EQ(mesh->colors()[1], glm::vec4(1, 0.5f, 0.25f, 1));
    const auto& v = mesh->vertices();
    auto t = mesh->triangles();
    // This ties the separate conversions together: the face worked out from the new corner order
    // must still agree with the converted normal.
    EXPECT_GT(glm::dot(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]), mesh->normals()[0]), 0.0f);
}

TEST_F(RenderTest, AVerticallyShadedQuadRunsFromItsBottomGreyToItsTopGrey) {
    auto mesh = Resources::Load<Mesh>(
        WriteTempAsset("meshes/shaded.json", R"({"primitive": "quad", "verticalShade": [0.8, 1.1]})"));
    ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
    // The shade pair is bottom first, then top. The quad is centred on its origin, so the sign of
    // y tells the two edges apart, and the value 1.1 shows that colours above 1 are not cut off.
    for (size_t i = 0; i < mesh->vertices().size(); ++i)
        EXPECT_FLOAT_EQ(mesh->colors()[i].g, mesh->vertices()[i].y > 0 ? 1.1f : 0.8f) << i;
}

TEST_F(RenderTest, BadMeshAndMaterialFilesAreLoadErrorsNamingFileAndField) {
    struct Case {
        const char* file;
        const char* text;
        // A fragment the message must contain, mostly the field's path and, for a list, the index
        // of the bad entry.
        const char* expect;
        bool material;
    };
    const Case cases[] = {
        {"meshes/broken.gltf", "{not json", "meshes/broken.gltf", false},
        {"meshes/bad_primitive.json", R"({"primitive": "donut"})", "primitive: unknown primitive 'donut'",
         false},
        {"meshes/bad_lathe.json", R"({"lathe": {"profile": [[1, 0], [2]]}})", "lathe.profile[1]", false},
        {"meshes/bad_shade.json", R"({"primitive": "quad", "verticalShade": [1]})", "verticalShade", false},
        {"materials/bad_color.json", R"({"color": [1, "red", 0]})", "color[1]", true},
        {"materials/bad_depth.json", R"({"depthTest": 1})", "depthTest: expected true or false", true},
        {"materials/bad_blend.json", R"({"blend": "glow"})",
         "blend: expected one of opaque, transparent, additive", true},
        {"materials/unknown.json", R"({"colour": [1, 1, 1]})", "colour: unknown field", true},
        {"materials/no_texture.json", R"({"textures": {"_MainTex": "textures/none.png"}})",
         "textures._MainTex", true},
    };
    // Getting past the load without an exception counts as a failure. Just LoadError is caught, so
    // any other exception type also fails the test.
    for (const auto& c : cases) {
        std::string path = WriteTempAsset(c.file, c.text);
        try {
            if (c.material)
                Resources::Load<Material>(path);
            else
                Resources::Load<Mesh>(path);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    // A path that climbs out of the asset folder is refused with the same error type, whether or
    // not such a file exists.
    EXPECT_THROW(Resources::Load<Mesh>("../outside.gltf"), LoadError);
}

TEST_F(RenderTest, MaterialAssetsLoadTheirPropertiesAndPerRendererCopiesLeaveTheSharedOneAlone) {
    std::string path = WriteTempAsset("materials/block.json", R"({
        "shader": "unlit", "blend": "transparent", "cull": "off", "color": [0.2, 0.4, 0.6],
        "floats": {"_Glossiness": 0.25}, "colors": {"_EmissionColor": [1, 0, 0, 0.5]},
        "textureScale": {"_MainTex": [2, 3]}})");
    Asset<Material> shared = Resources::Load<Material>(path);
    EXPECT_EQ(shared->shading, Shading::Unlit);
    EXPECT_EQ(shared->blend, BlendMode::Transparent);
    // The file gives no queue number, so this value follows from the transparent blend mode.
    EXPECT_EQ(shared->renderQueue(), 3000);
    // The file lists three numbers and the missing alpha becomes 1. The emission colour below has
    // four and keeps its own alpha of 0.5.
    EXPECT_EQ(shared->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(shared->GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(shared->GetTextureScale(), glm::vec2(2, 3));

    auto* a = Primitives::CreateObject(PrimitiveType::Cube, "a")->GetComponent<MeshRenderer>();
    auto* b = Primitives::CreateObject(PrimitiveType::Cube, "b")->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer a private copy to edit. From then on its
    // sharedMaterial() returns that copy, while b and the loaded asset keep the old colour.
    a->material()->SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->material(), a->material()) << "one copy per renderer";
    EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(shared->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(RenderTest, AClonedObjectKeepsItsRunTimeMeshAndMaterial) {
    auto* obj = CreateObject("sliced");
    auto* filter = obj->AddComponent<MeshFilter>();
    // This mesh is built in code and has no asset path, so a clone can't get it back by loading
    // and has to take it over from the original.
    auto mesh = Primitives::Box({2, 1, 1});
    filter->SetSharedMesh(mesh);
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->material()->SetColor({0, 1, 0, 1});

    SceneObject* clone = Instantiate(obj);
    ASSERT_NE(clone, nullptr);
    // Cloning hands over the same mesh object without copying it. The copy is put off until
    // someone asks for mesh() to edit it, as the last check shows.
    EXPECT_EQ(clone->GetComponent<MeshFilter>()->sharedMesh(), mesh.get());
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    cloneRenderer->material()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(renderer->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1))
        << "the clone's own copy is separate";
    clone->GetComponent<MeshFilter>()->mesh()->SetVertices({});
    // A box has four vertices for each of its six faces, so that each face can have its own
    // normals: 24 in all.
    EXPECT_EQ(mesh->vertexCount(), 24) << "editing the clone's mesh copies it first";
}

TEST_F(RenderTest, LinesWidenSidewaysTowardsTheCameraAndBoundTheirPoints) {
    auto* line = CreateObject("rope")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 2, 0});
    line->SetPosition(1, {0, 1, 0});
    line->SetPosition(2, {0, 0, 0});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    Bounds b = line->bounds();
    // The points span 2 units and the larger width is 0.2, so the box grows by half of it at both
    // ends: 2 + 2 × 0.1 = 2.2.
    EXPECT_NEAR(b.size().y, 2.2f, 1e-5f);

    RenderView view;
    view.position = {0, 1, -10};
    DrawCall call;
    ASSERT_TRUE(line->BuildDraw(view, call));
    const auto& v = call.mesh->vertices();
    // Each point of the line becomes two vertices, one on either side. Pair i sits at 2i and 2i +
    // 1, so 4 and 5 belong to the last point.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(glm::distance(v[0], v[1]), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::distance(v[4], v[5]), 0.1f, 1e-5f);
    EXPECT_NEAR(std::abs(v[0].x - v[1].x), 0.2f, 1e-5f) << "sideways, across the view";
    EXPECT_EQ(call.mesh->colors()[4], glm::vec4(0, 0, 1, 1));

    // Local-space points follow the object.
    line->useWorldSpace = false;
    line->transform().SetPosition({5, 0, 0});
    // The points themselves were not changed. They are now read relative to the object, so the
    // bounds move by its 5 units in x.
    EXPECT_NEAR(line->bounds().center.x, 5.0f, 1e-5f);
}

TEST_F(RenderTest, ATiledLineRepeatsItsTextureEveryWorldUnitAndAStretchedOneOnce) {
    auto* line = CreateObject("rope")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 1, 0}, {0, 3, 0}});
    RenderView view;
    view.position = {0, 1, -10};
    for (auto [mode, end] : {std::pair{LineTextureMode::Stretch, 1.0f}, std::pair{LineTextureMode::Tile, 3.0f}}) {
        line->textureMode = mode;
        DrawCall call;
        ASSERT_TRUE(line->BuildDraw(view, call));
        // Vertex 2 belongs to the middle point, one unit along a line three units long, so it gets
        // a third of the end value: 0.33 stretched, 1 tiled. Going by the point's index instead of
        // the distance would give a half.
        EXPECT_NEAR(call.mesh->uv()[2].x, end / 3.0f, 1e-5f);
        EXPECT_NEAR(call.mesh->uv()[5].x, end, 1e-5f);
    }
}

TEST_F(RenderTest, TrailsDropPointsAsTheObjectMovesAndForgetThemAfterTheirTime) {
    auto* obj = CreateObject("ball");
    auto* trail = obj->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // Each move of 0.2 is beyond the minimum distance of 0.1, so every frame adds a point. The
        // ten frames take 0.17 seconds, so none of the points has expired yet.
        obj->transform().SetPosition({i * 0.2f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 10) << "standing still drops no point";
    // Thirty more frames are another half second, so even the youngest of the old points has
    // reached its age limit.
    Frames(30);
    EXPECT_EQ(trail->positionCount(), 1) << "only the last point, re-dropped where the object stands";
}

TEST_F(RenderTest, ParticleSystemPlaysForItsDurationAndUntilItsLastParticleDies) {
    auto* obj = CreateObject("effect");
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->Stop(false, true);  // played on enable; start again with this set-up
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.3f;
    // With no steady emission the burst is the sole source of particles, so the counts below are
    // exact.
    ps->rateOverTime = 0.0f;
    ps->burstCount = 12;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst is there as soon as Play returns, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(12);  // 0.2 s
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(12);  // 0.4 s: the burst has died, the duration has not passed
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    Frames(8);  // 0.53 s
    EXPECT_FALSE(ps->isPlaying());

    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying()) << "emitting by hand does not start the system";
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Play brought a new burst, and Stop without arguments ends the emission but leaves living
    // particles alone. The effect is therefore still alive although it no longer plays, which
    // matters to code that waits to remove it.
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(RenderTest, ParticlesFallWithGravityAndRepeatWithTheSameSeed) {
    auto run = [&](int seed) {
        auto* ps = CreateObject("effect")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->Stop(false, true);
        ps->randomSeed = seed;
        // The creation hook is called again by hand after the seed has been set, because adding
        // the component came before that and knew nothing of the new seed.
        ps->OnCreate();
        // Without a starting speed, gravity alone moves the particles. At 9.81 half a second makes
        // them fall about 1.2 units, which is past the -1 asked for at the end.
        ps->startSpeed = 0.0f;
        ps->gravityModifier = 1.0f;
        ps->Emit(4);
        ps->Simulate(0.5f);
        std::vector<glm::vec3> out;
        for (auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    auto a = run(7), b = run(7);
    ASSERT_EQ(a.size(), 4u);
    // The positions are compared exactly, since equal seeds must give the same random numbers in
    // the same order.
    EXPECT_EQ(a, b);
    for (auto& p : a) EXPECT_LT(p.y, -1.0f);
}

TEST_F(RenderTest, AnEffectWithoutParticlesIsNotVisible) {
    MakeCamera({0, 0, -10});
    auto* obj = CreateObject("effect");
    auto* probe = obj->AddComponent<VisibilityProbe>();
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->Stop(false, true);
    Frames(1);
    // The object stands in front of the camera, but with no particles there is nothing to see, so
    // no hook runs until some are emitted.
    EXPECT_TRUE(probe->events.empty());
    ps->Emit(3);
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible"}));
}

TEST_F(RenderTest, TextMeshesAreSizedInWorldUnitsAndPlacedByTheirAnchor) {
    auto* obj = CreateObject("score text");
    obj->transform().SetPosition({2, 3, 0});
    auto* text = obj->AddComponent<TextMesh>();
    text->text = "+100";
    text->fontSize = 48;
    text->characterSize = 0.5f;
    glm::vec2 size = text->size();
    EXPECT_GT(size.x, size.y) << "a line of four characters is wider than tall";
    EXPECT_GT(size.y, 0.4f);
    EXPECT_LT(size.y, 1.0f) << "about one em of 0.5 units";
    text->characterSize = 1.0f;
    // The size grows in proportion to the character size. The font size is left alone, so the
    // world size is set by characterSize.
    EXPECT_NEAR(text->size().x, size.x * 2.0f, 1e-4f);

    struct Case {
        TextAnchor anchor;
        glm::vec2 centreOffset;  // of the text's rectangle from the object, in sizes
    };
    // The anchor names the part of the text that sits on the object. With the upper left corner
    // there, the centre is half a width to the right and half a height down, hence (0.5, -0.5).
    const Case cases[] = {{TextAnchor::UpperLeft, {0.5f, -0.5f}},
                          {TextAnchor::MiddleCenter, {0.0f, 0.0f}},
                          {TextAnchor::LowerRight, {-0.5f, 0.5f}}};
    for (const auto& c : cases) {
        text->anchor = c.anchor;
        // The size is read again because the character size was doubled after the first reading.
        glm::vec2 s = text->size();
        glm::vec3 centre = text->bounds().center;
        EXPECT_NEAR(centre.x, 2.0f + c.centreOffset.x * s.x, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(centre.y, 3.0f + c.centreOffset.y * s.y, 1e-4f) << static_cast<int>(c.anchor);
    }
    text->text = "";
    EXPECT_FALSE(text->HasGeometry());
}

TEST_F(RenderTest, TexturesAndSpritesLoadFromPngWithTheirRectangles) {
    Image png(4, 2, {0, 0, 255, 255});
    png.SetPixel(0, 0, {255, 0, 0, 255});  // top-left
    // This reserves a path in the asset folder with an empty placeholder file, which the next line
    // overwrites with the real image.
    std::string texPath = WriteTempAsset("textures/atlas.png", "");
    ASSERT_EQ(png.SavePng(Resources::FullPath(texPath)), "");
    // Dropping cached assets makes sure the loads below read the image that was just written.
    Resources::ClearCache();

    Asset<Texture> tex = Resources::Load<Texture>(texPath);
    ASSERT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->image()->Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));

    std::string spritePath = WriteTempAsset(
        "sprites/star.json",
        R"({"texture": ")" + texPath + R"(", "rect": [2, 0, 2, 2], "pivot": [0.5, 0], "pixelsPerUnit": 2})");
    Asset<Sprite> sprite = Resources::Load<Sprite>(spritePath);
    glm::vec2 uv[4];
    sprite->UvCorners(uv);  // the UI's order and convention: v = 0 at the image's top
    // The rectangle covers the right half of the four-pixel-wide image, so u runs from 0.5 to 1.
    // Corner 0 is the bottom left with v = 1, and corner 2 is the top right with v = 0.
    EXPECT_EQ(uv[0], glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(uv[2], glm::vec2(1.0f, 0.0f));
    // Two pixels at two pixels per unit make one world unit each way.
    EXPECT_EQ(sprite->worldSize(), glm::vec2(1.0f, 1.0f));

    auto* obj = CreateObject("sprite");
    obj->transform().SetPosition({1, 1, 0});
    auto* renderer = obj->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    Bounds b = renderer->bounds();  // pivot at the bottom middle
    // The sprite is one unit wide with its pivot in the middle, so it reaches from x = 0.5 to 1.5.
    // Vertically the pivot is at the bottom, so it spans y = 1 to 2.
    EXPECT_NEAR(b.min().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.min().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max().y, 2.0f, 1e-5f);

    // An image can be loaded as a sprite without a description file, and the rectangle is then the
    // whole picture.
    Asset<Sprite> whole = Resources::Load<Sprite>(texPath);
    EXPECT_EQ(whole->rect(), glm::vec4(0, 0, 4, 2));
    std::string bad =
        WriteTempAsset("sprites/bad.json", R"({"texture": ")" + texPath + R"(", "rect": [0, 0]})");
    // A rectangle needs four numbers. Two are refused with a load error rather than filled up with
    // defaults.
    EXPECT_THROW(Resources::Load<Sprite>(bad), LoadError);
}

TEST_F(RenderTest, ShippedShapeAssetsLoad) {
    for (const char* path : {"meshes/box.json", "meshes/sphere.json", "meshes/capsule.json",
                             "meshes/cylinder.json", "meshes/quad.json", "meshes/pin.json"}) {
        // TryLoad is used so that a shape that doesn't load ends in an assertion naming its path,
        // before the mesh is used.
        Asset<Mesh> mesh = Resources::TryLoad<Mesh>(path);
        ASSERT_TRUE(mesh) << path;
        EXPECT_EQ(mesh->Validate(), "") << path;
        EXPECT_GT(mesh->vertexCount(), 0) << path;
    }
}
