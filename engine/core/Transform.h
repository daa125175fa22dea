#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values are derived
// (and cached until something up the chain moves). Children keep their sibling order.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class Space { World, Self };

class Transform final : public Component {
public:
    bool IsBehaviour() const override { return false; }

    // --- local pose ---
    const Vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return Quaternion::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // --- world pose ---
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return Quaternion::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vector3::forward; }
    Vec3 right() const { return rotation() * Vector3::right; }
    Vec3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vec3& f) { SetRotation(Quaternion::LookRotation(f)); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vec3& worldUp = Vector3::up) {
        LookAt(target.position(), worldUp);
    }

    // --- hierarchy ---
    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world pose (the default); false keeps the local values.
    // A child moves into its parent's scene; re-parenting under a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // Finds a descendant by name or by a path of names ("Body/Head").
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    Vec3 _localPosition{0.f};
    Quat _localRotation = Quaternion::identity;
    Vec3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Mat4 _localToWorld{1.f};
    mutable bool _dirty = true;
};

#include "engine/core/GameObject.h"
