#pragma once
// Base of the UI elements that draw (Image, RawImage, Text): a colour, and whether the element
// catches touches (raycastTarget). A graphic draws in its element's rectangle.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/UiDrawList.h"

namespace platform::ui {

class RectTransform;

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    RectTransform* rectTransform() const;
    // Appends this graphic's quads; `alpha` is the product of the groups' alphas above it.
    virtual void Populate(UiDrawList& list, float alpha) = 0;

  protected:
    // A quad over a rectangle of the element's own space, placed on the screen.
    UiQuad QuadFor(glm::vec2 min, glm::vec2 max, const glm::vec2 uv[4], float alpha) const;
    // Element space to screen pixels.
    glm::vec2 ToScreen(const glm::mat4& m, glm::vec2 local) const {
        return glm::vec2(m * glm::vec4(local, 0.0f, 1.0f));
    }
};

}  // namespace platform::ui
