// The title and the HUD on phones of every shape: the stage (hooks to blocks) sits below the HUD,
// and the title's texts stay off the stage's balls, ropes and pins.
#include <string>
#include <vector>

#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/panel/PanelType.h"
#include "game/GameSetup.h"
#include "game/rope/BaseHook.h"
#include "game/stage/LevelTable.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererComponent.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::ui::Rect;

struct Size {
    int width, height;
};
const Size kScreens[] = {{1080, 1920}, {1080, 2340}, {1200, 1920}, {1536, 2048}};

Rect ScreenRect(const platform::ui::RectTransform& rect) {
    glm::vec2 c[4];
    rect.GetWorldCorners(c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo, hi - lo};
}

// The screen rectangle of world bounds, through the camera.
Rect Projected(const platform::Camera& camera, const platform::Bounds& b) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        glm::vec2 p(camera.WorldToScreenPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ")-(" +
           std::to_string(int(r.max().x)) + ", " + std::to_string(int(r.max().y)) + ")";
}

class ScreenLayoutTest : public StageTest {
  protected:
    // A fresh engine with the game on a screen of that size, on a level's first stage.
    void Open(Size screen, int level) {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>(platform::EngineConfig{true, screen.width, screen.height});
        GameSetup::Install(engine());
        Vornik::LevelManager::StoreLevel(level);
        engine().LoadSceneNow("game");
        Frames(3);
    }

    // Elements of a panel anchored to its top: the HUD row of the game panel, the title's texts.
    static std::vector<platform::ui::RectTransform*> TopElements(Vornik::PanelType type) {
        std::vector<platform::ui::RectTransform*> out;
        auto* panel = Vornik::PanelSwitcher::Instance()->GetPanel(type);
        for (platform::Transform* child : panel->transform().children()) {
            auto* rect = child->gameObject()->GetComponent<platform::ui::RectTransform>();
            if (rect && rect->anchorMin().y == 1.0f && rect->anchorMax().y == 1.0f) out.push_back(rect);
        }
        return out;
    }
};

TEST_F(ScreenLayoutTest, TheStageSitsBelowTheHudAndClearOfTheTitleOnEveryScreen) {
    int levels = LevelTable::LoadAsset("levels/NormalLevelTable.json")->MaxLevel();
    for (Size screen : kScreens) {
        for (int level = 0; level < levels; ++level) {
            Open(screen, level);
            std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                " level " + std::to_string(level + 1);
            auto* camera = platform::Camera::main();
            ASSERT_NE(camera, nullptr);
            Stage& stage = current();
            // The stage: everything it draws, hooks and ropes to blocks. Its screen rectangle spans
            // the parts' own (one box around them all would reach, through the perspective, a
            // corner no part has: the floor's bottom at the depth of a crate's front panel).
            std::vector<std::pair<std::string, Rect>> parts;
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (auto* r : stage.gameObject()->GetComponentsInChildren<platform::RendererComponent>()) {
                if (!r->enabled()) continue;
                Rect rect = Projected(*camera, r->bounds());
                parts.emplace_back(r->gameObject()->name(), rect);
                lo = glm::min(lo, rect.min);
                hi = glm::max(hi, rect.max());
            }
            ASSERT_FALSE(parts.empty()) << where;
            Rect stageRect{lo, hi - lo};
            // Inside the screen (the parts that leave it named) ...
            std::string outside;
            for (auto& [name, rect] : parts)
                if (rect.min.x < 0.0f || rect.max().x > float(screen.width) || rect.min.y < 0.0f)
                    outside += " " + name + " " + Describe(rect);
            EXPECT_GE(stageRect.min.x, 0.0f) << where << outside;
            EXPECT_LE(stageRect.max().x, float(screen.width)) << where << outside;
            EXPECT_GE(stageRect.min.y, 0.0f) << where << outside;
            // ... and under every element of the HUD row.
            for (auto* hud : TopElements(Vornik::PanelType::Game))
                EXPECT_FALSE(Overlap(ScreenRect(*hud), stageRect))
                    << where << ": " << hud->gameObject()->name() << " " << Describe(ScreenRect(*hud))
                    << " over the stage " << Describe(stageRect);
            // The title's texts cover none of the stage's parts but its floor and blocks.
            for (auto* text : TopElements(Vornik::PanelType::Title))
                for (auto& [name, rect] : parts)
                    if (name.rfind("Block", 0) != 0) {
                        EXPECT_FALSE(Overlap(ScreenRect(*text), rect))
                            << where << ": " << text->gameObject()->name() << " "
                            << Describe(ScreenRect(*text)) << " over " << name << " " << Describe(rect);
                    }
        }
    }
}

}  // namespace
