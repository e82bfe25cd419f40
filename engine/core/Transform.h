#pragma once

#include "engine/core/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale of a GameObject in its parent's space, and its place among its siblings.
// Conventions: left-handed, +Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
// A transform owns its children's objects.
class Transform {
public:
    explicit Transform(GameObject& owner);

    GameObject& gameObject() const { return *_gameObject; }

    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (null: the scene root), keeping the world pose or the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()) - _emptyChildSlots; }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& other) const; // true for itself too
    // A descendant by name, or by a '/'-separated path of names ("screen/bar").
    Transform* Find(std::string_view path) const;

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& offset, bool inWorldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Counts every change of this transform or an ancestor; renderers compare it to cache matrices.
    std::uint64_t Version() const;

    // Takes a prototype tree as the last child, running no hooks: templates and scene files build
    // their trees this way before the runtime places and wakes them.
    void AdoptPrototypeChild(std::unique_ptr<GameObject> child);

    // Owned children, in sibling order. Only GameObject and the runtime change this list.
    const std::vector<std::unique_ptr<GameObject>>& Children() const
    {
        if (_emptyChildSlots > 0)
            CloseChildGaps();
        return _children;
    }

    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Runtime;

    void MarkDirty();
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AttachChild(std::unique_ptr<GameObject> child, int index = -1);
    void CloseChildGaps() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    // Children in order. Each child knows its slot, so detaching one is no search; it leaves the slot
    // empty until the list is read or half of it is empty, and then the gaps close in one pass.
    mutable std::vector<std::unique_ptr<GameObject>> _children;
    mutable int _emptyChildSlots = 0;
    int _slot = -1; // in the parent's child list
    glm::vec3 _localPosition { 0 };
    glm::quat _localRotation { 1, 0, 0, 0 };
    glm::vec3 _localScale { 1 };
    mutable glm::mat4 _world { 1 };
    mutable bool _worldDirty = true;
    mutable std::uint64_t _version = 1;
};

} // namespace engine
