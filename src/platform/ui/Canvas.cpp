/*
 * Places canvases on the screen, lays out their elements and draws them. Draw first calls
 * UpdateLayout, which positions a root canvas and works out the rectangles below it when something
 * has changed; Visit then walks the active objects with their inherited group state, and each
 * enabled graphic adds itself to the list. GroupStateOf finds the same kind of state for a single
 * object by climbing to its root canvas. Whether a canvas is a root depends on the enabled
 * canvases above it, and its scale and placement follow from that.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

PLATFORM_COMPONENT(Canvas)

namespace {

// The state must already hold what the parents say. An inherited alpha of 0.5 and a group alpha of
// 0.5 give 0.25, or 0.5 if the group ignores its parents. Without such a reset, a flag that has
// become false stays false further down.
void ApplyGroups(const SceneObject* obj, GroupState& state) {
    for (auto* g : obj->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) state = GroupState{};
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
}

// The state is passed by value, so the groups on one child do not affect its siblings. An inactive
// object leaves out its whole subtree.
void VisitTree(SceneObject* obj, GroupState state,
               const std::function<void(SceneObject*, const GroupState&)>& fn) {
    if (!obj->activeSelf()) return;
    ApplyGroups(obj, state);
    fn(obj, state);
    // Copy: a visitor may reparent or create objects.
    const std::vector<Transform*> children = obj->transform().children();
    for (auto* child : children) VisitTree(child->gameObject(), state, fn);
}

// Top down, each element's rectangle worked out once from its parent's (a rectangle's size and
// corner depend only on its parent's), so only elements whose inputs changed are laid out again.
void LayoutTree(Transform* t, glm::vec2 parentSize, glm::vec2 parentMin) {
    glm::vec2 size(0.0f), min(0.0f);  // what the children see: nothing without a rectangle here
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
        rt->ApplyLayoutIn(parentSize, parentMin);
        // Below the enabled root canvas being laid out no element is sized by the screen (a canvas
        // of its own there is nested), so its anchors and size delta give its size.
        size = (rt->anchorMax() - rt->anchorMin()) * parentSize + rt->sizeDelta();
        // The lower corner measured from the pivot: a size of 200 x 100 with its pivot at 0.5, 0.5
        // gives -100, -50.
        min = -rt->pivot() * size;
    }
    for (auto* child : t->children()) LayoutTree(child, size, min);
}

}  // namespace

void Canvas::OnCreate() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    PlaceOnScreen();
}

// Which canvases are roots, and so the size of their trees, changes with their enabled state.
void Canvas::OnEnable() {
    RectTransform::NoteLayoutChanged();
    PlaceOnScreen();
}
void Canvas::OnDisable() { RectTransform::NoteLayoutChanged(); }
void Canvas::OnDestroy() { RectTransform::NoteLayoutChanged(); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas's own enabled state plays no part.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const SceneObject* obj) {
    Canvas* root = nullptr;
    // Climbs to the top instead of stopping at the first match, so the outermost enabled canvas
    // wins over nested ones.
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    roots.clear();
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    for (Component* component : e->scene().ComponentsOfType<Canvas>()) {
        if (!Scene::Visible(component, false)) continue;
        auto* c = CachedCast<Canvas>(component);
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // Must be stable, or canvases with equal sortingOrder could lose their scene order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

glm::vec2 Canvas::screenSize() {
    Engine* e = Engine::TryCurrent();
    if (!e) return {1080.0f, 1920.0f};
    return {static_cast<float>(e->config().screenWidth), static_cast<float>(e->config().screenHeight)};
}

float Canvas::scaleFactor() const {
    // A nested canvas takes its root's scale, so a CanvasScaler beside it has no effect.
    if (!isRootCanvas()) {
        if (auto* root = RootCanvasOf(gameObject())) return root->scaleFactor();
    }
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFor(screenSize()) : 1.0f;
}

glm::vec2 Canvas::size() const {
    // A screen 1080 pixels wide at scale 2 is 540 units wide.
    return screenSize() / scaleFactor();
}

void Canvas::PlaceOnScreen() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const float scale = scaleFactor();
    const glm::vec3 centre(screenSize() * 0.5f, 0.0f);
    glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    // A zero parent scale cannot be divided out, so that axis counts as 1.
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
    // Cancels the parent's scale: a wanted scale of 2 under a parent scaled by 4 needs a local
    // scale of 0.5.
    const glm::vec3 localScale = glm::vec3(scale, scale, 1.0f) / parentScale;
    // Each value is written on a difference alone, so a canvas already in place is not moved again
    // by every UpdateLayout. The position allows for rounding up to 0.001.
    if (t.localScale() != localScale) t.SetLocalScale(localScale);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    if (glm::any(glm::greaterThan(glm::abs(t.position() - centre), glm::vec3(1e-3f)))) t.SetPosition(centre);
}

void Canvas::UpdateLayout() {
    PlaceOnScreen();
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    const glm::vec2 size = rt ? rt->size() : glm::vec2(0.0f), min = rt ? -rt->pivot() * size : glm::vec2(0.0f);
    // Both counts are shared by all canvases, so a change under one makes the others lay out again
    // too. PlaceOnScreen has to run before this test, because it may itself move the canvas.
    if (laidOut_.moves == Transform::WatchedChangeCount() && laidOut_.changes == RectTransform::LayoutChangeCount() &&
        laidOut_.size == size)
        return;
    for (auto* child : transform().children()) LayoutTree(child, size, min);
    // After the pass: what it wrote itself needs no second pass.
    laidOut_ = {Transform::WatchedChangeCount(), RectTransform::LayoutChangeCount(), size};
}

GroupState Canvas::GroupStateOf(const SceneObject* obj) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        chain.push_back(t->gameObject());
        // Groups above the root canvas do not count, which matches Visit starting from a fresh
        // state at its canvas.
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) break;
    }
    GroupState state;
    // The chain was gathered from the object upwards, so it is applied in reverse: a group that
    // ignores its parents must reset what came from above, not what lies below.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyGroups(*it, state);
    return state;
}

void Canvas::Visit(const std::function<void(SceneObject*, const GroupState&)>& fn) {
    // VisitTree tests each object's own flag, so an inactive ancestor of the canvas has to be
    // caught here.
    if (!gameObject()->activeInHierarchy()) return;
    VisitTree(gameObject(), GroupState{}, fn);
}

void Canvas::Draw(UiDrawList& list) {
    UpdateLayout();
    Visit([&](SceneObject* obj, const GroupState& state) {
        // Skips the graphics of this object but not its children, since a group further down may
        // ignore its parents and be visible again.
        if (state.alpha <= 0.0f) return;
        for (auto* g : obj->GetComponents<Graphic>())
            if (g->enabled()) g->Populate(list, state.alpha);
    });
}

}  // namespace platform::ui
