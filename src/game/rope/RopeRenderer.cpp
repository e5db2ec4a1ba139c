#include "game/rope/RopeRenderer.h"

#include "framework/geometry/VornikMath.h"
#include "game/rope/BaseRope.h"
#include "game/rope/HangTarget.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/RopeOutline.h"
#include "game/rope/RopePoint.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RendererComponent.h"

void RopeRenderer::Fields(platform::FieldVisitor& v) {
    v("isHide", isHide);
    v("hasCollider", hasCollider);
    v("eraseRopeBothInCut", eraseRopeBothInCut);
}

void RopeRenderer::OnCreate() {
    if (auto* parent = transform().parent()) myRope = parent->gameObject()->GetComponent<BaseRope>();
    // The list starts empty where it is declared: a rope that builds itself when first enabled
    // hands over its chain before this hook runs (the rope object comes before its renderer
    // child), and that chain must stay.
    line = gameObject()->GetComponent<platform::LineRenderer>();
    if (hasCollider) ropeColl = gameObject()->GetComponent<platform::PolygonCollider2D>();
}

void RopeRenderer::Init(platform::SceneObject* hookTrans) {
    if (!hookTrans) return;
    transform().SetParent(&hookTrans->transform(), false);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void RopeRenderer::UpdatePos(SharedNodeList verticesTransList) {
    vertices = verticesTransList ? std::move(verticesTransList) : std::make_shared<NodeList>();
    if (line) line->SetPositionCount(static_cast<int>(vertices->size()));
    if (!isHide) return;
    // The nodes are physics pieces; only the line is seen. The body stays visible.
    for (auto& entry : *vertices) {
        if (!entry || !entry->GetComponent<RopePoint>()) continue;
        for (auto* r : entry->GetComponents<platform::RendererComponent>()) r->SetEnabled(false);
    }
}

void RopeRenderer::Reset() {
    vertices->clear();
    if (line) line->SetPositionCount(0);
}

void RopeRenderer::OnUpdate() {
    DrawLine();
    if (hasCollider) UpdateCollision();
}

void RopeRenderer::DrawLine() {
    if (!line) return;
    glm::vec3 origin = transform().position();
    int count = static_cast<int>(vertices->size());
    if (line->positionCount() != count) line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* entry = (*vertices)[i];
        // An entry destroyed behind the rope's back keeps its last drawn point.
        if (entry) line->SetPosition(i, entry->transform().position() - origin);
    }
}

void RopeRenderer::UpdateCollision() {
    std::vector<glm::vec2> points;
    points.reserve(vertices->size());
    for (auto& entry : *vertices) {
        if (!entry) continue;
        glm::vec3 p = entry->transform().position();
        points.emplace_back(p.x, p.y);
    }
    glm::vec3 origin = transform().position();
    float width = line ? line->startWidth : 0.0f;
    outline_ = RopeOutline::Build(points, width, {origin.x, origin.y});
    ApplyOutline();
}

void RopeRenderer::ApplyOutline() {
    if (!ropeColl) return;
    // A polygon needs three corners: a rope cut down to one vertex or none has nothing to collide.
    if (outline_.size() >= 3)
        ropeColl->SetPoints(outline_);
    else if (!ropeColl->points().empty())
        ropeColl->SetPoints({});
}

void RopeRenderer::Split(int ropeId, int hookId) {
    // The chain above the struck node stays; the struck node and everything below it goes.
    auto upper = std::make_shared<NodeList>();
    NodeList lower;
    size_t k = vertices->size();
    for (size_t i = 0; i < vertices->size(); ++i) {
        platform::SceneObject* entry = (*vertices)[i];
        auto* point = entry ? entry->GetComponent<RopePoint>() : nullptr;
        if (point && point->MyId() == ropeId) {
            k = i;
            break;
        }
    }
    if (k < vertices->size()) {
        upper->assign(vertices->begin(), vertices->begin() + static_cast<long>(k));
        lower.assign(vertices->begin() + static_cast<long>(k), vertices->end());
    }

    for (auto& entry : lower)
        if (entry && entry->GetComponent<RopePoint>()) platform::Destroy(entry.get());

    if (eraseRopeBothInCut) {
        for (auto& entry : *upper)
            if (entry && entry->GetComponent<RopePoint>()) platform::Destroy(entry.get());
        if (myRope) myRope->Reset();
    } else if (myRope) {
        myRope->UpdateNodeList(upper);
    } else {
        UpdatePos(upper);
    }

    if (!lower.empty() && lower.back()) {
        if (auto* body = lower.back()->GetComponent<HangTarget3D>()) body->ReleaseJoint(hookId);
    }
    // A 2D rope's list ends at its last node, not at the body; the body's joint to a destroyed node
    // would otherwise hold it to the world where the node was.
    if (myRope && myRope->hangTargetTrans && !lower.empty()) {
        if (auto* body2d = myRope->hangTargetTrans->GetComponent<HangTarget>()) body2d->ReleaseJoints(lower);
    }
}

void RopeRenderer::OnCut(glm::vec2 startPos, glm::vec2 endPos) {
    if (ropeColl) ropeColl->SetEnabled(false);
    for (size_t i = 0; i + 1 < vertices->size(); ++i) {
        platform::SceneObject* a = (*vertices)[i];
        platform::SceneObject* b = (*vertices)[i + 1];
        if (!a || !b) continue;
        float rate = 0.0f;
        if (!Vornik::VornikMath::IsCross(startPos, endPos, glm::vec2(a->transform().position()),
                                         glm::vec2(b->transform().position()), rate))
            continue;
        if (myRope) myRope->SplitRope(static_cast<int>(i), rate);
        return;
    }
}

PLATFORM_COMPONENT(RopeRenderer)
