// UI widgets: rectangle layout and the scaler, drawing order and fills, touches reaching the
// topmost target, buttons, canvas groups, text labels and the paging scroll view.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

// Inside the UI's namespace, Image is the widget (platform::Image is the pixel buffer).
namespace platform::ui {
namespace {

// A rectangle with upright sides, given by its lower-left and upper-right corners in screen
// pixels.
struct Corners {
    glm::vec2 min, max;
};

// Corners 0 and 2 lie diagonally opposite, which describes the rectangle fully only while it isn't
// rotated. Tests that rotate read the four corners themselves.
Corners WorldRect(RectTransform* rt) {
    glm::vec2 c[4];
    rt->GetWorldCorners(c);
    return {c[0], c[2]};
}

float Area(const UiQuad& q) {  // shoelace over the four corners
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        // The modulo joins the last corner back to the first. A quad with two equal corners still
        // works and counts as a triangle.
        const glm::vec2 p = q.corners[i], n = q.corners[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    // The sign depends on which way round the corners run, so it is dropped. A 200 x 200 box gives
    // 40000.
    return std::abs(a) * 0.5f;
}

// Sets up the input, event and UI modules with one canvas at 1:1 scale on a 1080 x 1920 screen, so
// canvas units equal pixels and expected values can be worked out by hand.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().AddModule<Input>();
        events = engine().AddModule<EventSystem>();
        uiSystem = engine().AddModule<UiSystem>();
        canvas = MakeCanvas("Canvas");
    }

    // Each canvas is a root object with its own scaler, added before the Canvas itself.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* obj = CreateObject(name);
        obj->AddComponent<CanvasScaler>();
        auto* c = obj->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element anchored at a point of its parent (or stretched between two), sized in canvas units.
    RectTransform* Element(const std::string& name, Component* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                           glm::vec2 pivot = glm::vec2(0.5f)) {
        auto* obj = CreateObject(name, &parent->transform());
        auto* rt = obj->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        // sizeDelta is added to the span between the anchors. With equal anchors it is the size
        // itself, while across a 1080 wide parent a delta of -100 gives a width of 980.
        rt->SetSizeDelta(sizeDelta);
        // This places the pivot relative to the anchors, so the same numbers mean another place
        // when the anchors or the pivot differ.
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    // A coloured image of 200 x 200 at a point of the canvas (pixels from its lower-left corner).
    Image* Box(const std::string& name, glm::vec2 at, Component* parent = nullptr,
               glm::vec2 size = {200, 200}) {
        // The pivot stays at its default, the middle, so the point is the centre of the box: at
        // {100, 100} it covers 0 to 200 both ways. With a parent given, the point counts from that
        // parent's lower-left corner.
        auto* rt = Element(name, parent ? parent : canvas, {0, 0}, {0, 0}, at, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    Button* ButtonAt(const std::string& name, glm::vec2 at, int* clicks, Component* parent = nullptr) {
        auto* img = Box(name, at, parent);
        auto* b = img->gameObject()->AddComponent<Button>();
        // The counter is held by address, so it must live as long as the button can be clicked.
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // A frame follows each event, so the press has been handled before the release arrives.
    void Tap(glm::vec2 p) {
        input->Feed(TouchPhase::Began, p);
        Frames(1);
        input->Feed(TouchPhase::Ended, p);
        Frames(1);
    }
    // Collects the quads at once, without running a frame. They are returned by value because the
    // list ends with this function.
    std::vector<UiQuad> Draw() {
        UiDrawList list;
        UiSystem::DrawAll(list);
        return list.quads();
    }

    Input* input = nullptr;
    EventSystem* events = nullptr;
    UiSystem* uiSystem = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace

// ---- layout ----

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceRectanglesInScreenPixels) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Corners expected;
    };
    // The pivot is what lands on the anchored position. In the first case the anchor is at (0,
    // 1920), so the rectangle's upper-left corner goes to (20, 1890), and its 200 x 100 size
    // reaches right and down to (220, 1790).
    const std::vector<Case> cases = {
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {{20, 1790}, {220, 1890}}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}, {{390, 910}, {690, 1010}}},
        {"bottom-right, pivot at the corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 50},
         {{970, 10}, {1070, 60}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {{50, 100}, {1030, 1820}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {{0, 1770}, {1080, 1920}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Element(c.name, canvas, c.anchorMin, c.anchorMax, c.anchored, c.sizeDelta, c.pivot);
        // No frame runs in between, so the corners have to be right as soon as the setters return.
        Corners r = WorldRect(rt);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3);
    }
}

TEST_F(UiTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    auto* rt = Element("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The minimum offset counts from the lower-left anchor and the maximum from the upper-right
    // one, so a margin at the top or right is negative: 1080 - 30 = 1050 and 1920 - 40 = 1880.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Corners r = WorldRect(rt);
    EXPECT_NEAR(r.min.x, 10, 1e-3);
    EXPECT_NEAR(r.min.y, 20, 1e-3);
    EXPECT_NEAR(r.max.x, 1050, 1e-3);
    EXPECT_NEAR(r.max.y, 1880, 1e-3);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3);
    // The width follows from the offsets: 1050 - 10 = 1040.
    EXPECT_NEAR(rt->size().x, 1040, 1e-3);
}

TEST_F(UiTest, ChildrenFollowTheirParentsRectangleWhenItChanges) {
    auto* panel = Element("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Anchor and pivot both sit at the upper-right corner, so the badge keeps its 10 pixel
    // distance from that corner whatever the panel's size.
    auto* badge = Element("Badge", panel, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1});
    EXPECT_NEAR(WorldRect(badge).max.x, 540 + 200 - 10, 1e-3);
    panel->SetSizeDelta({600, 400});
    Frames(1);  // the layout pass
    // The panel is centred at 540, so growing from 400 to 600 moves its right edge from 740 to 840
    // and the badge's from 730 to 830.
    EXPECT_NEAR(WorldRect(badge).max.x, 540 + 300 - 10, 1e-3);
    // The anchored position is what the layout starts from. Only the resulting place may change
    // when the parent does.
    EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* rt = Element("Marker", canvas, {0, 0}, {0, 0}, {100, 100}, {20, 20});
    // Moving the transform directly must be carried back into the anchored position, or the next
    // layout would undo the move. The anchor is at the origin here, so both hold the same numbers.
    rt->transform().SetPosition({300, 500, 0});  // screen pixels on a 1:1 canvas
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 500, 1e-3);
    rt->SetAnchoredPosition({10, 10});
    // And the other way round: setting the anchored position shows in the transform without
    // waiting for a frame.
    EXPECT_NEAR(rt->transform().position().x, 10, 1e-3);
}

// The layout pass runs only when something changed, so what a frame with nothing to do leaves
// must be what the whole pass would have left: a move taken up first, a parent's later resize after.
TEST_F(UiTest, APanelResizedFramesAfterItsChildMovedKeepsTheMoveAndReanchorsTheChild) {
    auto* panel = Element("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0});
    auto* child = Element("Child", panel, {1, 1}, {1, 1}, {-50, -50}, {20, 20});
    // These frames let the layout settle, so that the move below is the only pending change.
    Frames(2);
    child->transform().SetLocalPosition({300, 320, 0});  // 100 left of and 80 below the corner
    Frames(3);
    // The move left the child at (-100, -80) from the panel's upper-right corner. The corner goes
    // from (400, 400) to (600, 500), so the child must end at (500, 420).
    panel->SetSizeDelta({600, 500});
    Frames(1);
    EXPECT_NEAR(child->transform().localPosition().x, 500, 1e-3);
    EXPECT_NEAR(child->transform().localPosition().y, 420, 1e-3);
    Frames(3);  // nothing changes by itself afterwards
    EXPECT_NEAR(child->transform().localPosition().x, 500, 1e-3);
    // A grandchild stretched over the child follows a resize two levels up.
    auto* fill = Element("Fill", child, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Frames(1);
    // The child is centred on (500, 420), so at 60 x 40 it spans 470 to 530 across and 400 to 440
    // up, and the stretched grandchild must match it.
    child->SetSizeDelta({60, 40});
    Frames(1);
    EXPECT_NEAR(fill->size().x, 60, 1e-3);
    Corners r = WorldRect(fill);
    EXPECT_NEAR(r.min.x, 470, 1e-3);
    EXPECT_NEAR(r.max.y, 440, 1e-3);
}

TEST_F(UiTest, ScaleAndRotationTurnTheRectangleAboutItsPivot) {
    auto* rt = Element("Needle", canvas, {0, 0}, {0, 0}, {500, 500}, {200, 100});
    // Scaling keeps the pivot at (500, 500) and doubles the distance to each side: 100 becomes 200
    // across and 50 becomes 100 up.
    rt->transform().SetLocalScale({2, 2, 1});
    Corners r = WorldRect(rt);
    EXPECT_NEAR(r.min.x, 300, 1e-3);
    EXPECT_NEAR(r.max.y, 600, 1e-3);
    rt->transform().SetLocalScale({1, 1, 1});
    // A quarter turn counter-clockwise takes an offset (x, y) from the pivot to (-y, x). The
    // lower-left corner at (-100, -50) goes to (50, -100), which is the screen point (550, 400).
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    glm::vec2 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 550, 1e-3);  // bottom-left corner turned to the right
    EXPECT_NEAR(c[0].y, 400, 1e-3);
    // Both points are 90 pixels from the pivot. Upwards the rectangle now reaches 100, but
    // sideways only 50, so one is inside and the other is not.
    EXPECT_TRUE(rt->ContainsScreenPoint({500, 590}));  // now 100 wide and 200 tall
    EXPECT_FALSE(rt->ContainsScreenPoint({590, 500}));
    rt->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ContainsScreenPoint({500, 500}));  // scaled away: nothing to touch
}

TEST(CanvasScalerTest, MatchesWidthOrHeightOnALogScale) {
    struct Case {
        glm::vec2 screen;
        float match, scale;
    };
    // A match of 0 uses the width ratio and 1 the height ratio. Between them the logarithms are
    // blended, so halfway is the geometric mean: at 1080 x 2400 the ratios are 1 and 1.25, which
    // gives the square root of 1.25, about 1.118.
    const glm::vec2 reference(1080, 1920);
    for (auto c : {Case{{1080, 1920}, 0, 1}, Case{{540, 960}, 0.5f, 0.5f}, Case{{1080, 2400}, 0, 1},
                   Case{{1080, 2400}, 1, 1.25f}, Case{{1080, 2400}, 0.5f, std::sqrt(1.25f)},
                   Case{{1440, 1920}, 0, 4.0f / 3.0f}, Case{{1440, 1920}, 1, 1}}) {
        EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, reference, c.match), c.scale, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScalerTest, ACanvasOnASmallerScreenIsLaidOutAtTheReferenceAndScaledDown) {
    // Declared before the engine, so it is destroyed after it and is in place for the engine's
    // whole life.
    Log::Capture log;
    EngineConfig config;
    // Half the reference size on both axes. Both ratios are 0.5, so the match setting has no say
    // in the result.
    config.screenWidth = 540;
    config.screenHeight = 960;
    Engine engine(config);
    auto* obj = CreateObject("Canvas");
    obj->AddComponent<CanvasScaler>();
    auto* canvas = obj->AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The size is in canvas units: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    EXPECT_EQ(canvas->size(), glm::vec2(1080, 1920));
    auto* child = CreateObject("Button", &obj->transform())->AddComponent<RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    // 200 x 100 units become 100 x 50 pixels, counted back from the screen's upper-right corner:
    // 540 - 100 = 440 and 960 - 50 = 910.
    child->SetSizeDelta({200, 100});
    glm::vec2 c[4];
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 540, 1e-3);
    EXPECT_NEAR(c[2].y, 960, 1e-3);
    EXPECT_NEAR(c[0].x, 440, 1e-3);
    EXPECT_NEAR(c[0].y, 910, 1e-3);
}

TEST_F(UiTest, ATemplateBuildsAScaledCanvasTree) {
    // The template sets a reference of 540 x 960 and matches the height alone, so the scale is
    // 1920 / 960 = 2.
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "HUD", "components": [
            {"type": "CanvasScaler", "fields": {"referenceResolution": [540, 960], "matchWidthOrHeight": 1}},
            {"type": "Canvas", "fields": {"sortingOrder": 5}}],
        "children": [{"name": "Retry", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                 "anchoredPosition": [10, 20], "sizeDelta": [100, 50]}},
            {"type": "Image", "fields": {"color": [1, 0, 0], "type": "Filled", "fillMethod": "Horizontal"}},
            {"type": "Button", "fields": {"interactable": true}}]}]})"),
                                "templates/hud.json");
    SceneObject* hud = Instantiate(*t);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->GetComponent<Canvas>()->scaleFactor(), 2.0f);
    auto* retry = hud->transform().Find("Retry")->gameObject();
    // Units are doubled on the way to the screen: the lower-left corner (10, 20) lands at (20,
    // 40), and the right edge (10 + 100) * 2 at 220.
    Corners r = WorldRect(retry->GetComponent<RectTransform>());
    EXPECT_NEAR(r.min.x, 20, 1e-3);
    EXPECT_NEAR(r.min.y, 40, 1e-3);
    EXPECT_NEAR(r.max.x, 220, 1e-3);
    EXPECT_EQ(retry->GetComponent<Image>()->fillMethod, FillMethod::Horizontal);
}

// ---- drawing ----

TEST_F(UiTest, DrawsInHierarchyOrderWithGroupAlphaMultiplied) {
    auto* back = Box("Back", {100, 100});
    // The group covers the whole canvas, so positions inside it read the same as on the canvas
    // itself.
    auto* group = Element("Group", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* g = group->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    auto* front = Box("Front", {150, 150}, group);
    front->color = {0, 1, 0, 0.8f};
    auto* hidden = Box("Hidden", {300, 300});
    // A disabled image contributes no quad, though its object stays active.
    hidden->SetEnabled(false);

    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, back->color);
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4. The box outside the group
    // keeps its colour unchanged.
    EXPECT_NEAR(quads[1].color.a, 0.4f, 1e-6);
    EXPECT_EQ(quads[1].corners[0], glm::vec2(50, 50));

    g->alpha = 0.0f;  // an invisible group draws nothing
    EXPECT_EQ(Draw().size(), 1u);
    group->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(UiTest, CanvasesDrawBySortingOrder) {
    // Later quads are painted over earlier ones, so the canvas with the higher order must come
    // last, although its box is made first here.
    auto* top = MakeCanvas("Top", 10);
    Box("OnTop", {100, 100}, top)->color = {1, 0, 0, 1};
    Box("Below", {100, 100})->color = {0, 0, 1, 1};
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiTest, FillAmountShowsPartOfTheImage) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Corners expected;  // of the single quad, for the straight fills
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. The box
    // covers 0 to 200, so a quarter from the right leaves 150 to 200.
    const std::vector<Case> straight = {
        {FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {50, 200}}},
        {FillMethod::Horizontal, 1, 0.25f, {{150, 0}, {200, 200}}},
        {FillMethod::Vertical, 0, 0.5f, {{0, 0}, {200, 100}}},
        {FillMethod::Vertical, 1, 0.5f, {{0, 100}, {200, 200}}},
    };
    auto* img = Box("Gauge", {100, 100});
    img->type = ImageType::Filled;
    for (auto& c : straight) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        auto quads = Draw();
        // A straight fill cuts the one quad shorter and adds no second one.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].corners[0], c.expected.min);
        EXPECT_EQ(quads[0].corners[2], c.expected.max);
    }
    // Radial: the swept part covers that share of the square at every eighth of a turn.
    img->fillMethod = FillMethod::Radial360;
    // Eighths of a turn cut a square into equal triangles, so the share of the area equals the
    // share of the turn: an eighth is 5000 of 40000. At angles in between this would not hold,
    // which is why only such amounts are used.
    for (int origin = 0; origin < 4; ++origin)
        for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            img->fillOrigin = origin;
            img->SetFillAmount(amount);
            float area = 0;
            // A radial fill may take several quads, so their areas are summed. Overlapping pieces
            // would make the sum too large.
            for (auto& q : Draw()) area += Area(q);
            EXPECT_NEAR(area, amount * 200 * 200, 1.0f) << "origin " << origin << " amount " << amount;
        }
    // The box's centre is at (100, 100), so each corner of the drawn part must be at or beyond it
    // in both directions.
    img->fillOrigin = 2;  // from the top, clockwise: a quarter is the upper-right quadrant
    img->SetFillAmount(0.25f);
    for (auto& q : Draw())
        for (auto& p : q.corners) {
            EXPECT_GE(p.x, 100 - 1e-3);
            EXPECT_GE(p.y, 100 - 1e-3);
        }
    // An empty fill gives no quads at all, not one without area.
    img->SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().empty());
    // The setter limits the amount to the range that can be drawn, so 7 becomes 1.
    img->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
}

TEST_F(UiTest, RawImageShowsItsTextureRectangleScrolling) {
    auto* rt = Element("Line", canvas, {0, 0}, {0, 0}, {540, 960}, {512, 256});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture = Asset<Texture>(std::make_shared<Texture>(4, 4));
    // The rectangle is x, y, width and height in texture repeats, so u runs from -0.5 to -0.5 + 12
    // = 11.5.
    raw->uvRect = {-0.5f, 0.0f, 12.0f, 1.0f};  // 12 repeats, scrolled half a dot
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The lower-left corner gets v = 1 and the upper-right one v = 0, because v counts downwards
    // from the top row of the image.
    EXPECT_EQ(quads[0].uv[0], glm::vec2(-0.5f, 1.0f));
    EXPECT_EQ(quads[0].uv[2], glm::vec2(11.5f, 0.0f));
    // The quad refers to the texture's own image and not to a copy.
    EXPECT_EQ(quads[0].image, raw->texture->image());
}

TEST_F(UiTest, TextLabelsDrawTheirGlyphsAlignedInTheirRectangle) {
    auto* rt = Element("Caption", canvas, {0, 0}, {0, 0}, {540, 960}, {600, 200});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "ガレージ";
    label->fontSize = 60;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1, 1, 0, 1};
    auto quads = Draw();
    // The whole label is one quad with a picture of its text, not a quad per glyph.
    ASSERT_EQ(quads.size(), 1u);
    // This refers into the first list, which must stay in scope because later draws are compared
    // with its picture.
    const UiQuad& q = quads[0];
    ASSERT_TRUE(q.image);
    EXPECT_GT(q.image->width, 0);
    // The quad is centred on the rectangle's middle. One pixel of tolerance allows for placing the
    // picture on whole pixels.
    EXPECT_NEAR((q.corners[0].x + q.corners[2].x) / 2, 540, 1.0);
    EXPECT_NEAR((q.corners[0].y + q.corners[2].y) / 2, 960, 1.0);
    EXPECT_EQ(q.color, glm::vec4(1, 1, 0, 1));

    label->color = {1, 1, 1, 0.5f};  // a colour change keeps the picture
    // The colour travels with the quad and is not baked into the picture, so fading a label needs
    // no new rasterising. New text does need a new picture.
    EXPECT_EQ(Draw()[0].image, q.image);
    label->SetText("车库");
    EXPECT_NE(Draw()[0].image, q.image);

    label->alignment = TextAnchor::UpperLeft;
    label->SetText("one two three four five six seven eight nine ten");
    EXPECT_GT(label->lineCount(), 1);
    auto wrapped = Draw();
    // The rectangle is 600 x 200 about (540, 960), so its left edge is at 240, its top at 1060 and
    // its right edge at 840, which the wrapped text may not pass.
    EXPECT_NEAR(wrapped[0].corners[3].x, 240, 1e-3);  // top-left of the rectangle
    EXPECT_NEAR(wrapped[0].corners[3].y, 1060, 1e-3);
    EXPECT_LE(wrapped[0].corners[2].x, 840 + 1e-3);
}

TEST_F(UiTest, HeadlessRunsDrawOnlyWhenAskedAndIntoTheRenderersListWhenThereIsOne) {
    Box("Box", {100, 100});
    Frames(1);
    // Without a renderer the frame skips drawing unless it is asked for, so the list stays empty
    // at first.
    EXPECT_TRUE(uiSystem->drawList().quads().empty());
    uiSystem->SetDrawWhenHeadless(true);
    Frames(1);
    EXPECT_EQ(uiSystem->drawList().quads().size(), 1u);
    auto* renderer = engine().AddModule<Renderer>();
    Box("Another", {300, 100});
    // Two boxes over two frames would give four quads if the list were not cleared before each
    // fill.
    Frames(2);  // refilled every frame, not appended to
    EXPECT_EQ(renderer->uiDrawList().quads().size(), 2u);
}

// ---- touches ----

TEST_F(UiTest, AButtonUnderAnotherTouchTargetGetsNoClick) {
    int clicks = 0;
    // The cover below has the same centre and size as the button, so the tap hits both and only
    // the order decides.
    ButtonAt("Play", {500, 500}, &clicks);
    auto* cover = Box("Cover", {500, 500});  // drawn later, on top
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);

    struct Case {
        const char* how;
        std::function<void()> uncover, recover;
    };
    // Each case removes one reason for the cover to win and then puts it back, so every case
    // starts from a covered button.
    const std::vector<Case> cases = {
        {"cover lets touches through", [&] { cover->raycastTarget = false; },
         [&] { cover->raycastTarget = true; }},
        {"cover switched off", [&] { cover->gameObject()->SetActive(false); },
         [&] { cover->gameObject()->SetActive(true); }},
        {"cover drawn first", [&] { cover->transform().SetSiblingIndex(0); },
         [&] { cover->transform().SetAsLastSibling(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        clicks = 0;
        c.uncover();
        Tap({500, 500});
        EXPECT_EQ(clicks, 1);
        c.recover();
        Tap({500, 500});
        // The count stays at 1, which shows that the second tap was caught by the cover again.
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(UiTest, ACanvasGroupWithAlphaZeroThatBlocksTouchesSwallowsTheClick) {
    int clicks = 0;
    ButtonAt("Skip", {540, 960}, &clicks);
    // The dialog comes after the button and fills the canvas, so everything in it lies on top.
    auto* dialog = Element("Dialog", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = dialog->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    Box("Backdrop", {540, 960}, dialog, {1080, 1920});
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // Drawing and touch are separate: at alpha 0 nothing is seen, yet the press still counts as
    // one over the UI. Only blocksRaycasts decides whether it passes through.
    EXPECT_TRUE(events->pressBeganOverUi());

    group->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ATopmostCanvasWinsOverLaterCanvasesOfLowerOrder) {
    int low = 0, high = 0;
    auto* top = MakeCanvas("Dialog", 10);
    ButtonAt("Accept", {500, 500}, &high, top);
    // This canvas is created last, so creation order alone would favour it. The sorting order of
    // 10 has to win.
    auto* later = MakeCanvas("Later", 0);
    ButtonAt("Hidden", {500, 500}, &low, later);
    Tap({500, 500});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(UiTest, DownUpAndClickNeedPressAndReleaseOnTheButton) {
    int clicks = 0, downs = 0, ups = 0;
    auto* b = ButtonAt("Retry", {500, 500}, &clicks);
    b->onPointerDown.Add([&] { ++downs; });
    b->onPointerUp.Add([&] { ++ups; });

    input->Feed(TouchPhase::Began, {500, 500});
    Frames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(b->isPressed());
    // The move and the release are fed together, and two frames follow so that both are dealt with
    // before the checks.
    input->Feed(TouchPhase::Moved, {900, 900});
    input->Feed(TouchPhase::Ended, {900, 900});
    Frames(2);
    // The button that took the press is told of the release even when the finger is far away. A
    // click also needs the release to be on it.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);  // released elsewhere

    input->Feed(TouchPhase::Began, {900, 900});
    Frames(1);
    // Sliding onto a button while already pressed doesn't count as pressing it.
    input->Feed(TouchPhase::Moved, {500, 500});
    input->Feed(TouchPhase::Ended, {500, 500});
    Frames(2);
    EXPECT_EQ(downs, 1);  // pressed elsewhere
    EXPECT_EQ(clicks, 0);

    input->Feed(TouchPhase::Began, {500, 500});
    Frames(1);
    input->Feed(TouchPhase::Canceled, {500, 500});
    Frames(1);
    EXPECT_EQ(clicks, 0);  // a cancelled touch never clicks

    // The button covers 400 to 600 both ways, so this point is 10 pixels inside its right and
    // lower edges.
    Tap({590, 410});  // inside, near a corner
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, APressOnALabelReachesItsButton) {
    int clicks = 0;
    auto* b = ButtonAt("Garage", {500, 500}, &clicks);
    // The label fills the button and is drawn over it, so the touch meets the label first and has
    // to be handed up to the parent that handles clicks.
    auto* label = Element("Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
    label->text = "GARAGE";
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonsThatAreNotInteractableStayQuietButStillCatchTheTouch) {
    int below = 0, clicks = 0;
    ButtonAt("Below", {500, 500}, &below);
    auto* b = ButtonAt("Locked", {500, 500}, &clicks);
    b->interactable = false;
    Tap({500, 500});
    // The sum checks both at once: the locked button doesn't react, and the one beneath it doesn't
    // get the touch in its place.
    EXPECT_EQ(clicks + below, 0);

    b->interactable = true;
    // The group sits on the button's own object, and its flag must silence the button even though
    // the button's own flag is set.
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks + below, 0);
    group->interactable = true;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickThatDestroysTheButtonIsSafe) {
    int clicks = 0;
    auto* b = ButtonAt("Close", {500, 500}, &clicks);
    b->onClick.Add([b] { Destroy(b->gameObject()); });
    // Pointer-up comes before the click, so a button that is switched off here gets no click, and
    // neither the counter nor the destroying handler runs.
    b->onPointerUp.Add([b] { b->gameObject()->SetActive(false); });
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);  // switched off by its pointer-up, before the click
    // Nothing else is on the canvas at this point, so a switched-off button must leave the ray
    // without a hit.
    EXPECT_EQ(EventSystem::Raycast({500, 500}), nullptr);
}

// ---- paging scroll view ----

TEST_F(UiTest, ThePagingViewSnapsToTheNearestPageOrTheNextOneAfterAFlick) {
    auto* view = Element("Pages", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // A fully transparent image is enough to catch touches, so a drag can begin on an empty part
    // of the page.
    view->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0};
    // Three views wide, with the pivot at the left edge, so page n rests at an anchored x of -1080
    // * n.
    auto* content = Element("Content", view, {0, 0}, {0, 1}, {0, 0}, {3 * 1080, 0}, {0, 0.5f});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->SetPages(3);
    int clicks = 0;
    ButtonAt("Tile", {540, 960}, &clicks, content);
    std::vector<int> snapped;
    int dragStarts = 0;
    scroll->onSnapFinished.Add([&](int page) { snapped.push_back(page); });
    scroll->onDragStarted.Add([&] { ++dragStarts; });
    // Normalised positions run from 0 on the first page to 1 on the last, so three pages are 1 /
    // (3 - 1) = 0.5 apart.
    EXPECT_FLOAT_EQ(scroll->horizontalStep(), 0.5f);

    // A slow drag of 60 % of the view to the left: page 1.
    input->Feed(TouchPhase::Began, {900, 960});
    Frames(1);
    // 648 pixels over 30 frames is about 22 per frame, slow enough that the release counts as
    // letting go and not as a flick.
    for (int i = 1; i <= 30; ++i) {
        input->Feed(TouchPhase::Moved, {900 - i * 648.0f / 30, 960});
        Frames(1);
    }
    EXPECT_EQ(dragStarts, 1);
    // The content can travel 3240 - 1080 = 2160 pixels, and 648 / 2160 = 0.3. Page 1 at 0.5 is
    // nearer than page 0, so the view snaps there.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-3);
    input->Feed(TouchPhase::Ended, {252, 960});
    Frames(30);
    EXPECT_EQ(snapped, std::vector<int>{1});
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_NEAR(content->anchoredPosition().x, -1080, 1e-2);

    // A quick flick of 100 px to the left turns one more page.
    input->Feed(TouchPhase::Began, {600, 960});
    Frames(1);
    // 100 pixels bring the position to 1180 / 2160, about 0.55, which is still nearest to page 1.
    // Only the speed of the movement can carry it on to page 2.
    input->Feed(TouchPhase::Moved, {550, 960});
    Frames(1);
    input->Feed(TouchPhase::Moved, {500, 960});
    Frames(1);
    input->Feed(TouchPhase::Ended, {500, 960});
    Frames(30);
    EXPECT_EQ(snapped, (std::vector<int>{1, 2}));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_EQ(clicks, 0);  // the drags took the tile's press away

    scroll->JumpToPage(0);  // no event
    EXPECT_EQ(snapped.size(), 2u);
    // The jump takes effect at once, with no frames for an animation, and puts the tile back under
    // the point tapped below.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);  // a tap without a drag reaches the tile
}

}  // namespace platform::ui
