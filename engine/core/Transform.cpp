/*
 * Holds each object's local pose and derives its world pose on demand, while owning the child
 * objects that form the tree. Setters store local values and mark the subtree dirty; the next read
 * of the world matrix rebuilds it from the topmost dirty ancestor down and stamps a new version.
 * World-space setters convert into the parent's space and then go through the local ones. Children
 * live in slots that may be empty, so code either skips nulls or closes the gaps first. SetParent
 * ties it together: it records the world pose, moves ownership, restores the pose and then tells
 * the runtime if activity changed.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// One counter serves all transforms, so no two rebuilds share a number. The first value given out
// is 2, which differs from the 1 a transform starts with.
std::uint64_t NextVersion()
{
    static std::uint64_t version = 1;
    return ++version;
}

// Brings an angle into [0, 360): -90 becomes 270. Values within 0.0001 of a full turn snap to 0,
// so rounding noise just below zero does not read as almost 360.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    if (wrapped >= 360.0f - 1e-4f)
        wrapped = 0;
    return wrapped;
}

// Divides per axis and gives 0 where the divisor is nearly 0, so a parent flattened on one axis
// yields a finite local scale.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b)
{
    auto divide = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return { divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z) };
}

} // namespace

Transform::Transform(GameObject& owner)
    : _gameObject(&owner)
{
}

// The rightmost factor acts first, so this turns about Z, then X, then Y. QuaternionToEuler relies
// on this exact order; the two must change together.
glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees)
{
    glm::vec3 radians = glm::radians(degrees);
    glm::quat x = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    glm::quat y = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    glm::quat z = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& rotation)
{
    // The rotation is Ry * Rx * Rz; read the angles back from its matrix (m[column][row]).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element slightly past 1, where asin would return NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both elements read by each atan2 carry a factor cos(x), which cancels as long as it is not
    // close to 0.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same axis and only their
        // combination can be recovered. Z is set to 0 and Y takes the whole turn: (90, 30, 10)
        // reads back as (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return { WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z) };
}

// Setters and reparenting call this for the whole subtree, since each world matrix below includes
// this one. It walks the raw slots, holes included, and so leaves the list as it is.
void Transform::MarkDirty()
{
    // A clean child always has a clean parent, so an already dirty transform has a dirty subtree.
    if (_worldDirty)
        return;
    _worldDirty = true;
    for (const auto& child : _children)
        if (child)
            child->transform().MarkDirty();
}

// The matrix is brought up to date first, because only a rebuild assigns a version. Several
// changes between two reads therefore show as one new number; compare for inequality, not for how
// far it moved.
std::uint64_t Transform::Version() const
{
    localToWorldMatrix();
    return _version;
}

const glm::mat4& Transform::localToWorldMatrix() const
{
    if (_worldDirty) {
        // Scale applies first, then rotation, then translation, so the position is not affected by
        // the object's own scale.
        glm::mat4 local
            = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1), _localScale);
        // Asking the parent first cleans every dirty ancestor. This upholds the rule MarkDirty
        // depends on: a clean transform never sits below a dirty one.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
        _version = NextVersion();
    }
    return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& position)
{
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return QuaternionToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// The target is taken into the parent's space, so the parent's matrix must be invertible; a zero
// scale on one of its axes breaks that.
void Transform::SetPosition(const glm::vec3& position)
{
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(position, 1)) : position);
}

// Multiplies the local rotations up the chain instead of extracting one from the world matrix,
// where scale would distort it.
glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& rotation)
{
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

// A plain per-axis product that ignores rotations between the levels, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

// Points use w = 1 and so include translation; vectors use w = 0 and keep rotation and scale only;
// directions use the rotation alone and keep their length.
glm::vec3 Transform::TransformPoint(const glm::vec3& point) const { return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1)); }
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const { return glm::inverse(rotation()) * direction; }
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const { return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0)); }
glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const
{
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0));
}

// A local offset is turned by this object's rotation but not scaled: an object turned 90 degrees
// about Y and moved by (0, 0, 1) goes one unit along world X.
void Transform::Translate(const glm::vec3& offset, bool inWorldSpace)
{
    if (inWorldSpace)
        SetPosition(position() + offset);
    else
        SetPosition(position() + TransformDirection(offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace)
{
    glm::quat delta = EulerToQuaternion(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (inWorldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(_localRotation * delta);
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp)
{
    glm::vec3 direction = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f)
        return;
    direction = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, direction);
    // Looking along worldUp leaves no sideways axis, so world Z stands in for it. Looking straight
    // up with the default worldUp gives right = (-1, 0, 0) and up = (0, 0, 1).
    if (glm::length(right) < 1e-6f)
        right = glm::cross(glm::vec3(0, 0, 1), direction);
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(direction, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, direction)));
}

Transform& Transform::root()
{
    Transform* at = this;
    while (at->_parent)
        at = at->_parent;
    return *at;
}

// The index counts live children. One out of range throws std::out_of_range, and so does a
// negative one, which the cast turns into a huge value.
Transform& Transform::GetChild(int index) const { return Children().at(static_cast<std::size_t>(index))->transform(); }

int Transform::GetSiblingIndex() const
{
    if (_parent) {
        // Slots equal sibling positions only when there are no holes.
        _parent->CloseChildGaps();
        return _slot;
    }
    if (Scene* scene = _gameObject->scene()) {
        // A root's slot may count holes, so its position is searched for in the list of live
        // roots, at a cost linear in their number.
        auto roots = scene->GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == _gameObject)
                return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    // Detaching clears _parent, so the pointer is kept in a local. The index applies to the list
    // without this object: in [A, B, C], moving A to 2 finds two siblings left and appends, giving
    // B, C, A. No activation hooks are called from here.
    if (Transform* parent = _parent) {
        auto owned = parent->DetachChild(*_gameObject);
        parent->AttachChild(std::move(owned), index);
    } else if (Scene* scene = _gameObject->scene()) {
        auto owned = scene->Detach(*_gameObject);
        scene->Attach(std::move(owned), index);
    }
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* at = this; at; at = at->_parent)
        if (at == &other)
            return true;
    return false;
}

// Each step looks at direct children only, so a plain name does not search deeper. For
// "screen/bar", every child named "screen" is tried in order until one has a "bar", so an earlier
// namesake without it does not end the search.
Transform* Transform::Find(std::string_view path) const
{
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : Children()) {
        if (child->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return &child->transform();
        if (Transform* found = child->transform().Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Hands ownership to the caller, or returns null and changes nothing if the object is not in the
// slot it claims. The world matrix is not marked dirty here; whoever places the object again must
// see to that.
std::unique_ptr<GameObject> Transform::DetachChild(GameObject& child)
{
    Transform& detached = child.transform();
    const int slot = detached._slot;
    if (detached._parent != this || slot < 0 || slot >= static_cast<int>(_children.size())
        || _children[static_cast<std::size_t>(slot)].get() != &child)
        return nullptr;
    auto owned = std::move(_children[static_cast<std::size_t>(slot)]);
    detached._parent = nullptr;
    detached._slot = -1;
    ++_emptyChildSlots;
    while (!_children.empty() && !_children.back()) {
        _children.pop_back();
        --_emptyChildSlots;
    }
    // Closing the gaps once half the slots are empty keeps each detach constant on average.
    if (_emptyChildSlots * 2 > static_cast<int>(_children.size()))
        CloseChildGaps();
    return owned;
}

void Transform::AttachChild(std::unique_ptr<GameObject> child, int index)
{
    Transform& attached = child->transform();
    attached._parent = this;
    // The subtree's cached matrices were built under another parent.
    attached.MarkDirty();
    if (index < 0 || index >= childCount()) {
        attached._slot = static_cast<int>(_children.size());
        _children.push_back(std::move(child));
        return;
    }
    // The insertion index counts live children, so the holes must go before it can serve as a
    // slot. Appending does not need this.
    CloseChildGaps();
    _children.insert(_children.begin() + index, std::move(child));
    for (std::size_t slot = static_cast<std::size_t>(index); slot < _children.size(); ++slot)
        _children[slot]->transform()._slot = static_cast<int>(slot);
}

// Packs the live children to the front in order and renumbers them: [A, _, C, _, E] becomes [A, C,
// E] with slots 0, 1, 2. It is const because the sibling order callers see does not change.
void Transform::CloseChildGaps() const
{
    if (_emptyChildSlots == 0)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < _children.size(); ++read) {
        if (!_children[read])
            continue;
        // The slot is written before the move, which leaves the old entry null.
        _children[read]->transform()._slot = static_cast<int>(write);
        if (write != read)
            _children[write] = std::move(_children[read]);
        ++write;
    }
    _children.resize(write);
    _emptyChildSlots = 0;
}

void Transform::AdoptPrototypeChild(std::unique_ptr<GameObject> child)
{
    child->_isPrototype = false; // the tree's root decides
    child->_activeInHierarchy = false;
    AttachChild(std::move(child));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    // IsChildOf is true for the object itself, so this also refuses making it its own parent.
    // Either case would cut the subtree off in an ownership cycle.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("[Transform] Cannot make '" + _gameObject->Name() + "' a child of its own descendant");
        return;
    }
    Scene* scene = _gameObject->scene();
    bool prototype = _gameObject->IsPrototype();
    if (!parent && !scene) {
        Log::Error("[Transform] '" + _gameObject->Name() + "' belongs to no scene and cannot become a root");
        return;
    }

    // The pose, scene and activity must be read before detaching, which clears the links they are
    // derived from.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = _gameObject->activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (_parent)
        owned = _parent->DetachChild(*_gameObject);
    else if (scene)
        owned = scene->Detach(*_gameObject);
    else
        return; // a prototype root cannot be moved into a tree it does not own

    if (parent) {
        parent->AttachChild(std::move(owned));
        _gameObject->_scene = nullptr;
    } else {
        scene->Attach(std::move(owned));
    }
    (void)prototype;

    // _parent is already the new one here, so the setters convert the saved pose into its space.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLocalScale(_parent ? SafeDivide(worldScale, _parent->lossyScale()) : worldScale);
    }
    // Needed when the local pose is kept and the object becomes a root, because Scene::Attach does
    // not touch the cached matrix.
    MarkDirty();

    // Under a parent, activity follows the parent's; a root is active by its own flag unless it is
    // a prototype. The runtime is told last, when place and pose are final, and only if the result
    // changed.
    bool nowActive = _gameObject->_activeSelf && (_parent ? _parent->gameObject().activeInHierarchy() : !_gameObject->IsPrototype());
    if (nowActive != wasActive && Runtime::Exists()) {
        if (nowActive)
            Runtime::Current().Activate(*_gameObject);
        else
            Runtime::Current().Deactivate(*_gameObject);
    }
}

} // namespace engine
