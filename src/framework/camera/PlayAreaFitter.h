#pragma once
// Fits the camera to the stage on every screen shape: the play area (a rectangle of the plane
// z = 0 around the camera holder, hooks to blocks) fills the part of the screen between the HUD
// band at the top and a margin at the bottom, as large as the screen's width allows and centred
// in that part. Phones from 3:4 to 9:21 then all show the whole stage below the HUD.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class PlayAreaFitter : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PlayAreaFitter)
    // The play area in the camera holder's space (world units).
    glm::vec2 playAreaMin{-8.0f, -11.5f};
    glm::vec2 playAreaMax{8.0f, 13.5f};
    // Screen kept clear above and below it, in canvas units (the canvas scales them to pixels).
    float topInset = 360.0f;
    float bottomInset = 40.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;

    // The camera's vertical field of view and height in its holder for a screen of that size.
    struct Fit {
        float fieldOfView;
        float height;
    };
    Fit FitFor(glm::vec2 screen, float canvasScale, float distance) const;

  private:
    void Apply();
    glm::vec2 fittedScreen{0.0f};
    float fittedHeight = 0.0f;
};

}  // namespace Vornik
