// Fitting the portrait screen into windows of any shape, without a display.
#include <gtest/gtest.h>

#include "platform/window/ScreenFit.h"

using namespace platform;

// The viewport takes the smaller of the two side ratios and splits the rest evenly. For 1000x800
// that is 800/1920, giving 450x800 with 275 of the spare 550 on each side.
TEST(ScreenFitTest, TheScreenKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        const char* name;
        glm::ivec2 window;
        glm::ivec4 viewport;
    };
    const Case cases[] = {
        {"same shape", {450, 800}, {0, 0, 450, 800}},
        {"wide window: bars left and right", {1000, 800}, {275, 0, 450, 800}},
        {"tall window: bars above and below", {450, 1000}, {0, 100, 450, 800}},
        {"full size", {1080, 1920}, {0, 0, 1080, 1920}},
    };
    for (const auto& c : cases) {
        ScreenFit f = ScreenFit::Compute({1080, 1920}, c.window);
        EXPECT_EQ(f.viewport, c.viewport) << c.name;
        // The window's centre is the screen's centre; window corners of the viewport are screen corners.
        glm::vec2 centre = f.WindowToScreen(glm::vec2(c.window) * 0.5f);
        EXPECT_NEAR(centre.x, 540.0f, 0.01f) << c.name;
        EXPECT_NEAR(centre.y, 960.0f, 0.01f) << c.name;
        // The viewport's y counts from the window's bottom edge, but window points count from the
        // top, so the y is flipped. Screen y grows upwards, which is why this corner lands on
        // 1920.
        glm::vec2 topLeft(c.viewport.x, c.window.y - c.viewport.y - c.viewport.w);
        glm::vec2 s = f.WindowToScreen(topLeft);
        EXPECT_NEAR(s.x, 0.0f, 0.01f) << c.name;
        EXPECT_NEAR(s.y, 1920.0f, 0.01f) << c.name;
        glm::vec2 back = f.ScreenToWindow({123, 456});
        glm::vec2 again = f.WindowToScreen(back);
        EXPECT_NEAR(again.x, 123.0f, 0.01f) << c.name;
        EXPECT_NEAR(again.y, 456.0f, 0.01f) << c.name;
    }
}

TEST(ScreenFitTest, PointsOnTheBarsLieOutsideTheScreen) {
    // The viewport covers window x from 275 to 725 at 2.4 screen units a pixel, so x 10 maps to
    // -636 and x 990 to 1716. Points are not clamped to the screen.
    ScreenFit f = ScreenFit::Compute({1080, 1920}, {1000, 800});
    EXPECT_LT(f.WindowToScreen({10, 400}).x, 0.0f);
    EXPECT_GT(f.WindowToScreen({990, 400}).x, 1080.0f);
}
