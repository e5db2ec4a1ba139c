#include "framework/camera/PlayAreaFitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Vornik {

PLATFORM_COMPONENT(PlayAreaFitter)

void PlayAreaFitter::Fields(platform::FieldVisitor& v) {
    v("playAreaMin", playAreaMin);
    v("playAreaMax", playAreaMax);
    v("topInset", topInset);
    v("bottomInset", bottomInset);
}

void PlayAreaFitter::OnCreate() {
    fittedHeight = transform().localPosition().y;
    Apply();
}

// A resized window fits again.
void PlayAreaFitter::OnUpdate() {
    if (platform::ui::Canvas::screenSize() != fittedScreen) Apply();
}

PlayAreaFitter::Fit PlayAreaFitter::FitFor(glm::vec2 screen, float canvasScale, float distance) const {
    glm::vec2 area = playAreaMax - playAreaMin;
    float top = topInset * canvasScale, bottom = bottomInset * canvasScale;
    float room = std::max(screen.y - top - bottom, 1.0f);
    // Pixels per world unit on the plane: the tighter of height and width.
    float perUnit = std::min(room / area.y, screen.x / area.x);
    float halfView = screen.y * 0.5f / perUnit;
    Fit fit;
    fit.fieldOfView = glm::degrees(2.0f * std::atan(halfView / distance));
    // The area's centre at the centre of the room between the bands.
    float roomCentreFromBottom = bottom + room * 0.5f;
    float areaCentre = (playAreaMin.y + playAreaMax.y) * 0.5f;
    fit.height = areaCentre + (screen.y * 0.5f - roomCentreFromBottom) / perUnit;
    return fit;
}

void PlayAreaFitter::Apply() {
    auto* camera = gameObject()->GetComponent<platform::Camera>();
    if (!camera || camera->orthographic) return;
    glm::vec2 screen = platform::ui::Canvas::screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    float scale = 1.0f;
    if (auto canvases = platform::ui::Canvas::RootCanvasesInDrawOrder(); !canvases.empty())
        scale = canvases.front()->scaleFactor();
    glm::vec3 local = transform().localPosition();
    // The plane z = 0 lies in front of the camera by its distance from its holder's plane.
    float distance = std::fabs(local.z);
    if (distance <= 0.0f) return;
    Fit fit = FitFor(screen, scale, distance);
    camera->fieldOfView = fit.fieldOfView;
    // Moved by the difference only, so a shake under way keeps its offset.
    local.y += fit.height - fittedHeight;
    transform().SetLocalPosition(local);
    fittedHeight = fit.height;
    fittedScreen = screen;
}

}  // namespace Vornik
