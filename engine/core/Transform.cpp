/*
 * Stores each object's local pose and derives world values by walking up the parents. Only the
 * matrix is cached: localToWorldMatrix rebuilds it when _dirty is set, while rotation and lossy
 * scale are recomputed on each call. The rule that a dirty node has only dirty descendants lets
 * MarkDirty stop early. World setters convert through the parent and end in the local setters.
 * SetParent also brings scene and active state in line with the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Transform::MarkDirty() {
    if (_dirty) return;  // descendants are dirty already
    _dirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    _dirty = false;  // force the walk: a clean parent may have dirty-flag-free children
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        // Applies scale, then rotation, then translation to a point. Asking the parent for its
        // matrix cleans it first, so a clean node does not hang under a dirty one.
        Mat4 local = glm::translate(Mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(Mat4(1.f), _localScale);
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (!_parent) return SetLocalPositionAndRotation(p, q);
    SetLocalPositionAndRotation(_parent->InverseTransformPoint(p), glm::inverse(_parent->rotation()) * q);
}

// Multiplies axis by axis and ignores the rotations in between, so a rotated child of an unevenly
// scaled parent gets only an approximation.
Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.f));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat r = Quaternion::Euler(eulerDegrees);
    // Self multiplies on the right, turning about the object's own axes; World multiplies on the
    // left, turning about the world axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // A point within about 1e-6 units gives no usable direction and leaves the rotation unchanged.
    if (glm::dot(dir, dir) > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

namespace {
void SetSceneRecursively(Transform* t, Scene* scene, void (*assign)(GameObject*, Scene*)) {
    assign(t->gameObject(), scene);
    for (Transform* child : t->children()) SetSceneRecursively(child, scene, assign);
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Also catches parent == this, since IsChildOf starts at the node itself; a cycle would make
    // the upward walks endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + name() + "' cannot become a child of its own descendant '" +
                   parent->name() + "'");
        return;
    }
    // Read before detaching, while the old parent still defines the world pose.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParent();
    _parent = parent;
    // With a null parent the object keeps its current scene.
    if (parent) {
        parent->_children.push_back(this);
        SetSceneRecursively(this, parent->gameObject()->scene(),
                            [](GameObject* go, Scene* scene) { go->_scene = scene; });
    }
    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.f);
        // World scale 1 under a parent of scale 2 becomes local 0.5; a zero parent axis gives 0
        // instead of dividing by zero.
        _localScale = Vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : 0.f,
                           parentScale.y != 0.f ? worldScale.y / parentScale.y : 0.f,
                           parentScale.z != 0.f ? worldScale.z / parentScale.z : 0.f);
        _dirty = false;
        MarkDirty();
        SetPositionAndRotation(worldPos, worldRot);
    } else {
        _dirty = false;
        MarkDirty();
    }
    gameObject()->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The range is taken after the erase: with three children, SetAsLastSibling passes 3, which
    // clamps to 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->childCount() : 0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

// Matches the first name against direct children only and hands the rest of the path to each
// match. "Body/Head" looks for "Head" under one "Body" after another until it is found, so
// same-named siblings do not hide each other.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}
