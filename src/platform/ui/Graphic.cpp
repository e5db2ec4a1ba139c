/*
 * Builds the textured quad for a rectangle of an element: its corners go through the element's
 * world matrix to the screen, and the group alpha is multiplied into the colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

UiQuad Graphic::QuadFor(glm::vec2 min, glm::vec2 max, const glm::vec2 uv[4], float alpha) const {
    const glm::mat4 m = transform().localToWorldMatrix();
    UiQuad q;
    // Corners run from bottom left through bottom right and top right to top left; uv must follow
    // the same order.
    q.corners[0] = ToScreen(m, min);
    q.corners[1] = ToScreen(m, {max.x, min.y});
    q.corners[2] = ToScreen(m, max);
    q.corners[3] = ToScreen(m, {min.x, max.y});
    for (int i = 0; i < 4; ++i) q.uv[i] = uv[i];
    q.color = glm::vec4(glm::vec3(color), color.a * alpha);
    return q;
}

}  // namespace platform::ui
