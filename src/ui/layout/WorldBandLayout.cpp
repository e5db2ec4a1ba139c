#include "ui/layout/WorldBandLayout.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vornik {

PLATFORM_COMPONENT(WorldBandLayout)

void WorldBandLayout::Fields(platform::FieldVisitor& v) {
    v("band", band);
    v("targets", targets);
}

void WorldBandLayout::OnStart() {
    placed.clear();
    for (auto& target : targets) {
        if (!target) continue;
        if (auto* rect = target->GetComponent<platform::ui::RectTransform>())
            placed.push_back({rect, rect->anchoredPosition()});
    }
    Apply();
}

// The camera moves with the stage slider and a window may be resized: follow both.
void WorldBandLayout::OnLateUpdate() {
    Apply();
}

void WorldBandLayout::Apply() {
    auto* camera = platform::Camera::main();
    auto* canvas = platform::ui::Canvas::RootCanvasOf(gameObject());
    if (!camera || !canvas || placed.empty()) return;
    float scale = canvas->scaleFactor();
    if (scale <= 0.0f) return;
    glm::vec3 origin = camera->transform().parent() ? camera->transform().parent()->position() : glm::vec3(0.0f);
    float screenHeight = platform::ui::Canvas::screenSize().y;
    // The band in canvas units down from the top of the screen.
    float bandTop = (screenHeight - camera->WorldToScreenPoint(origin + glm::vec3(0, band.y, 0)).y) / scale;
    float bandBottom = (screenHeight - camera->WorldToScreenPoint(origin + glm::vec3(0, band.x, 0)).y) / scale;
    glm::vec4 key{bandTop, bandBottom, screenHeight, scale};
    if (key == appliedFor) return;
    appliedFor = key;

    // The block as the template lays it out: from the top of its highest element to the bottom of
    // its lowest, in canvas units down from the top.
    float blockTop = 1e9f, blockBottom = -1e9f;
    for (auto& p : placed) {
        if (!p.rect) continue;
        glm::vec2 size = p.rect->size();
        glm::vec2 pivot = p.rect->pivot();
        float pivotDown = -p.anchoredPosition.y;
        blockTop = std::min(blockTop, pivotDown - size.y * (1.0f - pivot.y));
        blockBottom = std::max(blockBottom, pivotDown + size.y * pivot.y);
    }
    float blockHeight = blockBottom - blockTop;
    float bandHeight = bandBottom - bandTop;
    if (blockHeight <= 0.0f || bandHeight <= 0.0f) return;
    float fit = std::min(1.0f, bandHeight / blockHeight);
    float blockCentre = (blockTop + blockBottom) * 0.5f;
    float bandCentre = (bandTop + bandBottom) * 0.5f;
    for (auto& p : placed) {
        if (!p.rect) continue;
        float pivotDown = bandCentre + (-p.anchoredPosition.y - blockCentre) * fit;
        p.rect->SetAnchoredPosition({p.anchoredPosition.x * fit, -pivotDown});
        p.rect->transform().SetLocalScale(glm::vec3(fit, fit, 1.0f));
    }
}

}  // namespace Vornik
