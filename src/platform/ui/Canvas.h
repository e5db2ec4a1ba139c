#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the 3D view. Its rectangle is
// the screen divided by the scale of the CanvasScaler beside it (1 without one), so its elements
// are laid out in canvas units and end up in screen pixels. Canvases draw in ascending
// sortingOrder (equal orders in scene order); within a canvas, elements draw in hierarchy order,
// children after their parent, so a later sibling covers an earlier one.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/render/UiDrawList.h"

namespace platform::ui {

// What the canvas groups above an element (and on it) say.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Canvas)
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override { v("sortingOrder", sortingOrder); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // No enabled canvas above this one: it is placed on the screen itself.
    bool isRootCanvas() const;
    // The root canvas an object belongs to (itself included), or null.
    static Canvas* RootCanvasOf(const SceneObject* obj);
    // Enabled root canvases of the active scene in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into `out` (cleared first), for callers that keep the list between frames.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    // Screen size in pixels (the engine's), pixels per canvas unit, and the canvas size in units.
    static glm::vec2 screenSize();
    float scaleFactor() const;
    glm::vec2 size() const;

    // Puts a root canvas at the screen's centre at its scale, whatever its parents do.
    void PlaceOnScreen();
    // Lays out every element below (the Transforms follow their rectangles); nothing to do when no
    // element moved or changed its rectangle and the canvas kept its size since the last time.
    void UpdateLayout();
    // Appends the quads of every visible graphic, in drawing order.
    void Draw(UiDrawList& list);

    // Visits active objects of the tree in drawing order with their group state.
    void Visit(const std::function<void(SceneObject*, const GroupState&)>& fn);
    // Group state of one object (walking up to its canvas).
    static GroupState GroupStateOf(const SceneObject* obj);

  private:
    struct LaidOut {
        unsigned long moves = ~0ul, changes = ~0ul;
        glm::vec2 size{-1.0f};
    };
    LaidOut laidOut_;
};

}  // namespace platform::ui
