/*
 * Keeps a scene object's local placement and its links to parent and children, and derives world
 * placement by walking up the parents. The setters store local values and then call Touch, which
 * counts up the version here and in every descendant; localToWorldMatrix rebuilds its cached
 * matrix when that version has moved on. World setters convert into the parent's space and go
 * through the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <charconv>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
thread_local unsigned long watchedChanges = 0;
}  // namespace

unsigned long Transform::WatchedChangeCount() { return watchedChanges; }

// Recurses because the children's world placement depends on this one; without it their cached
// matrices would go stale. Each watched transform in the subtree counts once, so moving an
// unwatched parent of two watched leaves adds 2.
void Transform::Touch() {
    ++version_;
    if (watched_) ++watchedChanges;
    for (auto* c : children_) c->Touch();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length, so rounding from repeated Rotate calls does not build up.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Every change to this transform or one above it counts up version_ (Touch).
    if (worldVersion_ == version_) return world_;
    // Scale applies first, then rotation, then translation, the same order as in TransformPoint.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldVersion_ = version_;
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
// A product per axis that ignores the rotations in between, so skew from a rotated child of an
// unevenly scaled parent does not show in it.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}
// Undoes TransformPoint in reverse: the parents first, then translation, rotation and scale. With
// no parent or rotation, position (1,0,0) and scale 2, the point (5,0,0) becomes (4,0,0) and then
// (2,0,0).
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return unrotated / localScale_;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the local axes; on the left it would turn about the
    // parent's.
    SetLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before relinking, since afterwards these would be computed through the new parent.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
        localScale_ = parent_ ? scale / parent_->lossyScale() : scale;
    }
    // Needed even when the local values stay as they were, because the new parent alone changes
    // the world placement.
    Touch();
    if (owner_->scene() && wasActive != owner_->activeInHierarchy()) owner_->scene()->OnActiveChanged(owner_);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    // Removed before clamping, so index means the place in the final order. With three children
    // the size is now 2, and SetAsLastSibling's huge index clamps to 2, the end.
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks one path part at a time; empty parts and "." stay put, ".." goes up, and an empty path
// returns this transform. "../#2" gives the parent's third child. A part that matches nothing ends
// the search with nullptr, and among equal names the first child wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
            continue;
        }
        const Transform* next = nullptr;
        if (part[0] == '#') {
            // Stays -1 when no number follows the '#', which the range check then rejects.
            int idx = -1;
            std::from_chars(part.data() + 1, part.data() + part.size(), idx);
            if (idx >= 0 && idx < cur->childCount()) next = cur->children_[idx];
        } else {
            for (auto* c : cur->children_)
                if (c->owner_->name() == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace platform
