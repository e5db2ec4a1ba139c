// Drawing in a real window with OpenGL: under Xvfb with Mesa's software renderer on a server.
// When DISPLAY is not set the test starts its own Xvfb.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

// Xvfb started for this test process, when there is no display to use. It lives as long as the
// process (and dies with it).
class VirtualDisplay {
  public:
    // The function-local static is built on first use and destroyed at normal exit, so all tests
    // of one process share a single server.
    static VirtualDisplay& Instance() {
        static VirtualDisplay display;
        return display;
    }
    // Empty when DISPLAY names a display afterwards; otherwise why there is none.
    std::string Ensure() {
        // An empty DISPLAY counts as unset. After a successful start this line also ends every
        // later call, because the variable was set below.
        if (const char* d = std::getenv("DISPLAY"); d && *d) return {};
        // Reached only after an earlier attempt left no display. Later tests then skip at once
        // instead of waiting for the server again.
        if (tried_) return "Xvfb did not start";
        tried_ = true;
        // Checked before the fork, because a failed exec in the child would only show up here as a
        // pipe closed without data, with no reason to report.
        if (!XvfbInstalled())
            return "Xvfb is not installed (apt-get install xvfb), so no window can be opened here";
        // The server inherits the write end and reports its display number through it; the parent
        // reads from the other end.
        int fds[2];
        if (pipe(fds) != 0) return "cannot make a pipe for Xvfb";
        pid_ = fork();
        if (pid_ == 0) {
            // The death signal setting survives exec, so the server gets SIGTERM even if the test
            // process crashes and never runs the destructor below.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            // The descriptor keeps its number across exec, so passing that number as text is
            // enough for the server to find the pipe.
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit skips the exit handlers and stdio buffers copied
            // from the test process, which must not run or be flushed twice.
            _exit(127);
        }
        // The parent must drop its own write end. Otherwise a server that dies early would not
        // produce end of file, and the loop below would wait for its whole timeout.
        close(fds[1]);
        // Xvfb writes the number of the display it took once it is ready.
        std::string number;
        // The 20 second timeout applies to each byte, not to the whole number. A timeout, end of
        // file or a newline ends the loop; if fork failed there is no writer left, so the read
        // ends at once and number stays empty.
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return "Xvfb did not start";
        // A reply of "99" becomes ":99". The final 1 overwrites an existing value, which matters
        // when DISPLAY is set but empty.
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return {};
    }
    ~VirtualDisplay() {
        // pid_ is -1 when nothing was started or fork failed, and kill with -1 would signal every
        // process the user may signal. waitpid then reaps the server so that no zombie remains.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    // Looks for an executable Xvfb in each PATH entry, as execlp will. With "/usr/bin:/bin" the
    // first colon is at 8, so the first entry is the first 8 characters and the next starts at 9;
    // finding no further colon marks the last entry.
    static bool XvfbInstalled() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        // The comparison includes equality because a trailing colon leaves start equal to the
        // size. substr accepts that position and yields an empty entry, which is skipped.
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return false;
    }
    pid_t pid_ = -1;
    // Set before the first attempt and never cleared, so one process tries to start the server at
    // most once.
    bool tried_ = false;
};

// A decoded screenshot with four bytes per pixel, rows from the top. When loading fails rgba stays
// empty.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Does no range check, so x and y must lie inside the picture. In a 450 wide picture, pixel
    // (2, 1) starts at byte (1 * 450 + 2) * 4 = 1808. Alpha is dropped.
    glm::ivec3 At(int x, int y) const {  // from the top-left corner
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static Png Load(const std::string& path) {
        Png png;
        int n = 0;
        // The last argument forces four channels whatever the file holds, which the size computed
        // below and the indexing in At depend on.
        unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &n, 4);
        if (data) {
            png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
            stbi_image_free(data);
        }
        return png;
    }
};

// Compares each channel on its own, with the tolerance included. A grey of 0.5 is 127.5 of 255 and
// may be stored as 127 or 128; a tolerance of 2 accepts both.
bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

// Gives each test its own engine, renderer and window. A test builds its scene, calls
// DrawAndCapture and checks single pixels, so the expected values depend on the 450 by 800 window
// and the 1080 by 1920 screen it shows.
class RenderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the test body does not run. This must come first,
        // since opening the window needs DISPLAY.
        if (std::string why = VirtualDisplay::Instance().Ensure(); !why.empty()) GTEST_SKIP() << why;
        // Set before the window is opened, so that Mesa finds it when the context is made. The 0
        // keeps a value already present in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        EngineConfig config;
        config.headless = false;
        engine_ = std::make_unique<Engine>(config);
        renderer_ = engine_->AddModule<Renderer>();
        std::string error;
        WindowOptions options;
        options.title = "pincut test";
        window_ = Window::Open(options, error);
        ASSERT_TRUE(window_) << error;
        window_->AttachRenderer(renderer_);
        // The process id keeps test processes running side by side from overwriting each other's
        // picture.
        shot_ =
            (std::filesystem::temp_directory_path() / ("pincut_shot_" + std::to_string(getpid()) + ".png"))
                .string();
    }
    // Also runs after a skip or a failed assertion in SetUp. The pointers may still be null then,
    // and resetting them does nothing.
    void TearDown() override {
        engine_.reset();  // graphics go while the context is still there
        window_.reset();
        std::filesystem::remove(shot_);
    }
    // Draws one frame and reads back what it showed.
    Png DrawAndCapture() {
        // The picture must be saved before Present, because OpenGL leaves the back buffer's
        // contents undefined after a swap. The checks here are EXPECT because ASSERT can only be
        // used in functions returning void.
        window_->PumpEvents();
        engine_->Frame(1.0 / 60.0);
        EXPECT_TRUE(renderer_->graphicsReady()) << renderer_->graphicsError();
        std::string err = window_->SaveScreenshot(shot_);
        EXPECT_EQ(err, "");
        window_->Present();
        return Png::Load(shot_);
    }
    // Placed at z -5 looking along +z, so objects at the origin appear in the middle of the
    // picture and a larger z is further away.
    Camera* MakeCamera(glm::vec4 clear) {
        auto* obj = CreateObject("Main Camera");
        obj->SetTag("MainCamera");
        obj->transform().SetPosition({0, 0, -5});
        auto* cam = obj->AddComponent<Camera>();
        cam->clearColor = clear;
        return cam;
    }
    // Makes a new material on each call, so changing one object's material in a test leaves the
    // others alone.
    static std::shared_ptr<Material> Colored(glm::vec4 c, Shading shading = Shading::Lit) {
        auto m = std::make_shared<Material>();
        m->SetColor(c);
        m->shading = shading;
        return m;
    }

    // Declared first and so built before SetUp runs, which puts the start of the engine and the
    // window within its lifetime.
    Log::Capture log_;
    // Members are destroyed in reverse order, which would take window_ before engine_. TearDown
    // therefore resets them explicitly in the order the graphics need.
    std::unique_ptr<Engine> engine_;
    // Obtained from engine_ and not deleted here; it must not be used once engine_ has been reset.
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Window> window_;
    std::string shot_;
};

}  // namespace

TEST_F(RenderWindowTest, ARedCubeShowsInFrontOfTheGreyClearColour) {
    MakeCamera({0.5f, 0.5f, 0.5f, 1.0f});
    auto* cube = Primitives::CreateObject(PrimitiveType::Cube, "cube");
    cube->transform().SetEulerAngles({20, 30, 0});
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored({1, 0, 0, 1}));

    Png png = DrawAndCapture();
    // ASSERT rather than EXPECT, because the pixel positions below are only valid for a picture of
    // this size.
    ASSERT_EQ(png.width, 450);
    ASSERT_EQ(png.height, 800);
    glm::ivec3 centre = png.At(png.width / 2, png.height / 2);
    EXPECT_GT(centre.r, 150) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_TRUE(Near(png.At(3, 3), {128, 128, 128}, 2));
    EXPECT_TRUE(Near(png.At(png.width - 4, png.height - 4), {128, 128, 128}, 2));
    // Catches errors logged along the way that leave the sampled pixels looking right.
    EXPECT_EQ(log_.Count(Log::Level::Error), 0u);
}

TEST_F(RenderWindowTest, LitFacesAreShadedAndTheBackOfTheCubeIsHidden) {
    MakeCamera({0, 0, 0, 1});
    auto* cube = Primitives::CreateObject(PrimitiveType::Cube, "cube");
    cube->transform().SetLocalScale(glm::vec3(2.0f));
    // A turn of 45 degrees points a vertical edge at the camera, so the samples 40 pixels either
    // side of the centre fall on two different faces.
    cube->transform().SetEulerAngles({0, 45, 0});
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored({1, 1, 1, 1}));
    Png png = DrawAndCapture();
    // Two side faces meet in the middle; the default light comes from the upper left.
    glm::ivec3 left = png.At(png.width / 2 - 40, png.height / 2),
               right = png.At(png.width / 2 + 40, png.height / 2);
    EXPECT_GT(left.r, 100);
    EXPECT_GT(right.r, 100);
    EXPECT_NE(left.r, right.r) << "each face takes the light by its own angle";
}

TEST_F(RenderWindowTest, ABoxDarkensTheWallBehindItWhereItBlocksTheLightOnlyWhileShadowsAreOn) {
    Camera* cam = MakeCamera({0.5f, 0.5f, 0.5f, 1.0f});
    auto* wall = Primitives::CreateObject(PrimitiveType::Cube, "wall");
    wall->transform().SetPosition({0, 0, 2});
    wall->transform().SetLocalScale({8, 8, 0.2f});
    wall->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored({1, 1, 1, 1}));
    auto* box = Primitives::CreateObject(PrimitiveType::Cube, "box");
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored({1, 0, 0, 1}));
    // The light travels into the scene and to the right, so the box's shadow falls right of it.
    auto* lightObject = CreateObject("Light");
    lightObject->transform().SetEulerAngles({0, 25, 0});
    auto* light = lightObject->AddComponent<Light>();
    light->intensity = 0.5f;
    light->ambientColor = {0.4f, 0.4f, 0.4f, 1};
    light->shadows = LightShadows::Soft;

    // Maps a world point to a picture pixel. Screen coordinates run to 1080 by 1920 from the
    // bottom left, picture rows from the top, hence the flip: screen (540, 960) becomes x 225 and
    // y 800 - 1 - 400 = 399.
    auto pixelOf = [&](const Png& png, glm::vec3 world) {
        glm::vec3 screen = cam->WorldToScreenPoint(world);
        int x = static_cast<int>(screen.x / 1080.0f * png.width);
        int y = png.height - 1 - static_cast<int>(screen.y / 1920.0f * png.height);
        return png.At(x, y);
    };
    // Both points lie on the wall's front face, at z 2 - 0.1 = 1.9. With the light turned 25
    // degrees (tangent about 0.47) the box's shadow there spans x from about -0.5 + 1.4 * 0.47 =
    // 0.15 to 0.5 + 2.4 * 0.47 = 1.62. So 1.1 is inside it and -1.1 is not, and seen from z -5 the
    // box itself hides the wall only to about 0.77.
    const glm::vec3 behind(1.1f, 0, 1.9f), clear(-1.1f, 0, 1.9f);
    Png png = DrawAndCapture();
    glm::ivec3 shaded = pixelOf(png, behind), lit = pixelOf(png, clear);
    EXPECT_GT(lit.r, 190);
    EXPECT_LT(shaded.r, lit.r - 60) << "the wall in the box's shadow keeps only the ambient light";
    // Ambient 0.4 on a white wall is about 102 of 255, which leaves room above this limit.
    EXPECT_GT(shaded.r, 80) << "ambient light stays in the shadow";

    // With the same scene and shadows off, the two points must match, which shows that the
    // difference came from the shadow and not from the light's angle.
    light->shadows = LightShadows::None;
    png = DrawAndCapture();
    EXPECT_TRUE(Near(pixelOf(png, behind), pixelOf(png, clear), 3));
}

TEST_F(RenderWindowTest, ARoundShadedLineIsLitOnTheSideTowardsTheLightAndDarkOnTheOther) {
    MakeCamera({0, 0, 0, 1});
    auto* lightObject = CreateObject("Light");
    lightObject->transform().SetEulerAngles({0, 60, 0});  // travelling right and into the scene
    lightObject->AddComponent<Light>()->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    auto* line = CreateObject("rope")->AddComponent<LineRenderer>();
    // The line runs vertically, so its width lies left to right and the two samples in edges
    // compare its opposite sides.
    line->SetPositions({{0, 3, 0}, {0, -3, 0}});
    line->startWidth = line->endWidth = 1.0f;
    line->SetSharedMaterial(Colored({1, 1, 1, 1}));
    // Draws a new frame on each call, so the same two points can be compared before and after
    // roundShading changes.
    auto edges = [&] {
        Png png = DrawAndCapture();
        // The line is about 100 window pixels wide at the screen's centre.
        return std::pair{png.At(png.width / 2 - 35, png.height / 2), png.At(png.width / 2 + 35, png.height / 2)};
    };
    auto [flatLeft, flatRight] = edges();
    EXPECT_TRUE(Near(flatLeft, flatRight, 2)) << "a flat ribbon is lit alike across";
    line->roundShading = true;
    auto [left, right] = edges();
    EXPECT_GT(left.r, right.r + 40) << "the edge facing the light is the bright one";
}

TEST_F(RenderWindowTest, ATransparentMaterialWithoutDepthTestShowsThroughTheBodyInFrontOfIt) {
    MakeCamera({0, 0, 0, 1});
    auto* body = Primitives::CreateObject(PrimitiveType::Cube, "body");
    body->transform().SetLocalScale(glm::vec3(2.0f));
    // Unlit keeps the body exactly white, so the pixel tells plainly which of the two objects is
    // visible.
    body->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored({1, 1, 1, 1}, Shading::Unlit));
    auto* spark = Primitives::CreateObject(PrimitiveType::Quad, "spark");
    // The body reaches from z -1 to 1, so its front face is 1.5 nearer to the camera than the quad
    // and wins the depth test.
    spark->transform().SetPosition({0, 0, 0.5f});  // inside the body, as a burst at a contact is
    auto flash = Colored({1, 0, 0, 1}, Shading::Unlit);
    flash->blend = BlendMode::Transparent;
    // Without culling the quad shows whichever way it faces, so only the depth test decides the
    // result.
    flash->cull = CullMode::Off;
    spark->GetComponent<MeshRenderer>()->SetSharedMaterial(flash);
    EXPECT_TRUE(Near(DrawAndCapture().At(225, 400), {255, 255, 255}, 2)) << "hidden by the body";
    // The object shares this material, so the change takes effect in the next frame without
    // assigning it again. Alpha is 1, so blending gives pure red.
    flash->depthTest = false;
    EXPECT_TRUE(Near(DrawAndCapture().At(225, 400), {255, 0, 0}, 2));
}

TEST_F(RenderWindowTest, ACameraFillsARenderTextureThatAUiQuadShowsAndImagesKeepTheirTopUp) {
    MakeCamera({0.5f, 0.5f, 0.5f, 1.0f});
    auto rt = std::make_shared<RenderTexture>(64, 64);
    // It has no object in view, so the texture ends up filled with its green clear colour.
    auto* offscreen = CreateObject("Texture Camera")->AddComponent<Camera>();
    offscreen->clearColor = {0, 1, 0, 1};
    offscreen->SetTargetTexture(rt);

    // Corners go round from the bottom left with y upwards, while v is 0 at the top. The image's
    // first row therefore lands on the upper edge of the quad.
    auto quad = [](glm::vec2 lo, glm::vec2 hi) {
        UiQuad q;
        q.corners[0] = lo;
        q.corners[1] = {hi.x, lo.y};
        q.corners[2] = hi;
        q.corners[3] = {lo.x, hi.y};
        q.uv[0] = {0, 1};
        q.uv[1] = {1, 1};
        q.uv[2] = {1, 0};
        q.uv[3] = {0, 0};
        return q;
    };
    // Bottom-left quarter of the screen: the texture camera's picture.
    UiQuad shown = quad({0, 0}, {540, 960});
    shown.renderTexture = rt;
    // Top-right quarter: an image whose top row is red and bottom row blue.
    auto image = std::make_shared<Image>(2, 2);
    image->SetPixel(0, 0, {255, 0, 0, 255});
    image->SetPixel(1, 0, {255, 0, 0, 255});
    image->SetPixel(0, 1, {0, 0, 255, 255});
    image->SetPixel(1, 1, {0, 0, 255, 255});
    UiQuad picture = quad({540, 960}, {1080, 1920});
    picture.image = image;
    // A half-transparent white square over the grey in the top-left quarter.
    UiQuad veil = quad({100, 1500}, {300, 1700});
    veil.color = {1, 1, 1, 0.5f};
    renderer_->uiDrawList().Add(shown);
    renderer_->uiDrawList().Add(picture);
    renderer_->uiDrawList().Add(veil);

    Png png = DrawAndCapture();
    // Picture pixels convert to screen units by 1080 / 450 = 2.4 with y flipped: (100, 700) is
    // (240, 240), inside the bottom-left quad.
    EXPECT_TRUE(Near(png.At(100, 700), {0, 255, 0}, 2)) << "render texture on screen";
    // Screen (809, 1776). The image's two rows have their centres at heights 1680 and 1200; this
    // sample lies above the upper one and the next, at 1104, below the lower one, so blending
    // between the rows does not reach them.
    EXPECT_TRUE(Near(png.At(337, 60), {255, 0, 0}, 2)) << "image top";
    EXPECT_TRUE(Near(png.At(337, 340), {0, 0, 255}, 2)) << "image bottom";
    EXPECT_TRUE(Near(png.At(200, 300), {128, 128, 128}, 2)) << "no UI here";
    // Half white over grey is 0.5 * 255 + 0.5 * 128 = 191.5.
    EXPECT_TRUE(Near(png.At(83, 133), {191, 191, 191}, 3)) << "half white over grey";

    // Reads the texture itself, so a mistake in drawing the quad can be told from one in rendering
    // to the texture.
    Image pixels = renderer_->ReadPixels(rt);
    ASSERT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.Pixel(32, 32), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RenderWindowTest, ALineAcrossTheScreenIsDrawnFacingTheCamera) {
    MakeCamera({0, 0, 0, 1});
    auto* line = CreateObject("line")->AddComponent<LineRenderer>();
    // The ends reach past the sides of the screen. A ribbon seen edge-on would cover hardly any
    // pixels, so a white centre shows that it is turned to the camera.
    line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->SetSharedMaterial(Colored({1, 1, 1, 1}, Shading::Unlit));
    Png png = DrawAndCapture();
    EXPECT_TRUE(Near(png.At(png.width / 2, png.height / 2), {255, 255, 255}, 1));
    EXPECT_TRUE(Near(png.At(png.width / 2, png.height / 4), {0, 0, 0}, 1));
}

TEST_F(RenderWindowTest, ATextMeshDrawsItsGlyphsInItsColour) {
    MakeCamera({0, 0, 0, 1});
    auto* text = CreateObject("text")->AddComponent<TextMesh>();
    text->text = "HHHH";
    text->characterSize = 1.5f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = {1, 1, 0, 1};
    Png png = DrawAndCapture();
    // Counts pixels in a 250 by 200 area around the centre instead of testing fixed points, so the
    // result does not hang on exact glyph positions. Softened edge pixels fall outside the
    // tolerance and are not counted.
    int yellow = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 100; x < 350; ++x)
            if (Near(png.At(x, y), {255, 255, 0}, 8)) ++yellow;
    EXPECT_GT(yellow, 500) << "solid strokes of the letters";
    EXPECT_TRUE(Near(png.At(20, 20), {0, 0, 0}, 1));
}

TEST_F(RenderWindowTest, PointerEventsArriveInScreenPixelsFromTheBottomLeft) {
    std::vector<std::pair<TouchPhase, glm::vec2>> got;
    std::vector<bool> fromMouse;
    // The callback refers to locals, so no event may be handled after the test body ends.
    // pointerFromMouse is read inside it because it describes the event being delivered.
    window_->SetPointerCallback([&](TouchPhase phase, glm::vec2 p) {
        got.emplace_back(phase, p);
        fromMouse.push_back(window_->pointerFromMouse());
    });
    // SDL_Event is a union whose motion and button parts are laid out differently, so the
    // coordinates must go into the part that matches the type.
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        window_->HandleEvent(e);
    };
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    auto finger = [&](Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        window_->HandleEvent(e);
    };
    mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    mouse(SDL_MOUSEMOTION, 0, 0);
    mouse(SDL_MOUSEBUTTONUP, 450, 800);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);  // the touch's copy as a mouse
    finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7);
    finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);  // a second finger is ignored
    finger(SDL_FINGERMOTION, 0.1f, 0.1f, 8);
    finger(SDL_FINGERUP, 0.5f, 1.0f, 7);
    using enum TouchPhase;
    // Mouse positions scale by 2.4 with y flipped: (225, 400) gives 540 and (800 - 400) * 2.4 =
    // 960. The finger at (0.5, 0.25) gives 0.5 * 1080 = 540 and 0.75 * 1920 = 1440.
    const std::vector<std::pair<TouchPhase, glm::vec2>> want{
        {Began, {540, 960}}, {Moved, {0, 1920}}, {Ended, {1080, 0}}, {Began, {540, 1440}}, {Ended, {540, 0}}};
    // Stops here on a wrong count, since the loop indexes got and fromMouse by the length of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << i;
        EXPECT_NEAR(got[i].second.x, want[i].second.x, 0.01f) << i;
        EXPECT_NEAR(got[i].second.y, want[i].second.y, 0.01f) << i;
        // The first three events come from the mouse, the last two from the finger.
        EXPECT_EQ(fromMouse[i], i < 3) << i;
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window_->HandleEvent(quit);
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(RenderWindowTest, ATouchTheSystemInterruptsArrivesCancelledWhileAMouseButtonIsReleased) {
    // Fed to the engine's input as the game's run does.
    auto* input = engine_->AddModule<Input>();
    window_->SetPointerCallback([&](TouchPhase phase, glm::vec2 p) {
        input->Feed(phase, p, window_->pointerFromMouse() ? PointerSource::Mouse : PointerSource::Touch);
    });
    auto send = [&](Uint32 type, auto fill) {
        SDL_Event e{};
        e.type = type;
        fill(e);
        window_->HandleEvent(e);
    };
    auto windowEvent = [&](Uint8 what) { send(SDL_WINDOWEVENT, [&](SDL_Event& e) { e.window.event = what; }); };
    // The same finger id is used throughout, so the down, motion and up events belong to one
    // touch.
    auto finger = [&](Uint32 type, float x) {
        send(type, [&](SDL_Event& e) {
            e.tfinger.x = x;
            e.tfinger.y = 0.5f;
            e.tfinger.fingerId = 3;
        });
    };
    // Events are fed first and show in phase after the next Frame. The test sends at most one
    // event before each frame, so each phase can be seen separately.
    auto frame = [&] {
        engine_->Frame(1.0 / 60.0);
        return input->phase();
    };
    struct Case {
        const char* name;
        Uint8 interruption;
    };
    for (const Case& c : {Case{"focus lost", SDL_WINDOWEVENT_FOCUS_LOST}, Case{"minimised", SDL_WINDOWEVENT_MINIMIZED},
                          Case{"hidden", SDL_WINDOWEVENT_HIDDEN}}) {
        SCOPED_TRACE(c.name);
        finger(SDL_FINGERDOWN, 0.2f);
        EXPECT_EQ(frame(), TouchPhase::Began);
        finger(SDL_FINGERMOTION, 0.6f);
        EXPECT_EQ(frame(), TouchPhase::Moved);
        windowEvent(c.interruption);
        EXPECT_EQ(frame(), TouchPhase::Canceled);
        EXPECT_EQ(input->source(), PointerSource::Touch);
        finger(SDL_FINGERUP, 0.6f);  // the finger's own release afterwards means nothing more
        EXPECT_EQ(frame(), TouchPhase::None);

        send(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 100;
            e.button.y = 100;
        });
        EXPECT_EQ(frame(), TouchPhase::Began);
        windowEvent(c.interruption);
        EXPECT_EQ(frame(), TouchPhase::Ended) << "a mouse never produces Canceled";
        EXPECT_EQ(input->source(), PointerSource::Mouse);
        // Ended lasts one frame. Back at None, the next interruption starts with no pointer held.
        EXPECT_EQ(frame(), TouchPhase::None);
    }
}

TEST_F(RenderWindowTest, AWiderWindowShowsTheScreenCentredBetweenBars) {
    MakeCamera({0.5f, 0.5f, 0.5f, 1.0f});
    window_->SetSize(800, 800);
    ASSERT_EQ(window_->framebufferSize(), glm::ivec2(800, 800));
    // At a height of 800 the 9:16 screen is 800 * 1080 / 1920 = 450 wide, which leaves bars of
    // (800 - 450) / 2 = 175 on each side.
    EXPECT_EQ(window_->screenViewport(), glm::ivec4(175, 0, 450, 800));
    window_->PumpEvents();
    engine_->Frame(1.0 / 60.0);
    EXPECT_EQ(window_->SaveScreenshot(shot_), "");
    window_->Present();
    Png png = Png::Load(shot_);
    EXPECT_EQ(png.width, 450) << "the screen only, without the bars";
    EXPECT_TRUE(Near(png.At(2, 2), {128, 128, 128}, 2));

    std::vector<glm::vec2> got;
    window_->SetPointerCallback([&](TouchPhase, glm::vec2 p) { got.push_back(p); });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The left bar is taken off first: (400 - 175) * 2.4 = 540. Without that step x would come out
    // as 960.
    e.button.x = 400;
    e.button.y = 400;
    window_->HandleEvent(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].x, 540.0f, 0.01f);
    EXPECT_NEAR(got[0].y, 960.0f, 0.01f);
}

// Uses no fixture, because it must also run where no display can be had.
TEST(WindowWithoutDisplayTest, OpeningSaysThereIsNoDisplay) {
    // The statement runs in a child process, so removing the variables does not affect other
    // tests. _Exit skips static destructors, so a forked copy of VirtualDisplay cannot stop the
    // server the parent still uses.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            std::string error;
            auto w = Window::Open({}, error);
            std::_Exit(!w && error.find("no display") != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
