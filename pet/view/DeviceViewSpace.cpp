/*
 * Measures and re-parents parts of a model using nothing but local poses. MatrixTo() is the base
 * of the rest: the bounds functions carry mesh boxes through it, and SetParentKeepingPlacement()
 * compares two of its results to find the child's new local pose.
 */
#include "pet/view/DeviceViewSpace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cassert>

namespace {

// Scale applies first, then rotation, then translation.
glm::mat4 LocalMatrix(const engine::Transform& transform)
{
    glm::mat4 matrix = glm::translate(glm::mat4(1), transform.localPosition());
    matrix *= glm::mat4_cast(transform.localRotation());
    return glm::scale(matrix, transform.localScale());
}

} // namespace

glm::mat4 DeviceViewSpace::MatrixTo(const engine::Transform& node, const engine::Transform& space)
{
    glm::mat4 matrix(1);
    for (const engine::Transform* at = &node; at != &space; at = at->parent()) {
        assert(at && "the space is not an ancestor of the node");
        if (!at)
            break;
        // Each ancestor multiplies from the left because it applies after the levels below it: for
        // a node two levels down the result is parent * node. The pose of `space` itself is left
        // out.
        matrix = LocalMatrix(*at) * matrix;
    }
    return matrix;
}

std::optional<engine::Bounds> DeviceViewSpace::RendererBounds(const engine::Renderer& renderer, const engine::Transform& space)
{
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->vertexCount() == 0)
        return std::nullopt;
    return mesh->bounds().Transformed(MatrixTo(renderer.transform(), space));
}

std::optional<engine::Bounds> DeviceViewSpace::RenderersBounds(std::span<engine::Renderer* const> renderers, const engine::Transform& space)
{
    std::optional<engine::Bounds> bounds;
    for (const engine::Renderer* renderer : renderers) {
        std::optional<engine::Bounds> own = renderer ? RendererBounds(*renderer, space) : std::nullopt;
        if (!own)
            continue;
        // The first box found starts the union; starting from an empty box at the origin would
        // stretch the result to include the origin.
        if (bounds)
            bounds->Encapsulate(*own);
        else
            bounds = own;
    }
    return bounds;
}

void DeviceViewSpace::SetParentKeepingPlacement(engine::Transform& child, engine::Transform& parent, const engine::Transform& space)
{
    // Must be computed before SetParent(), since MatrixTo() climbs through the child's present
    // parents. The inverse needs `parent` to have no zero scale between itself and `space`.
    const glm::mat4 placement = glm::inverse(MatrixTo(parent, space)) * MatrixTo(child, space);
    child.SetParent(&parent, false);
    glm::vec3 axes[3] = { glm::vec3(placement[0]), glm::vec3(placement[1]), glm::vec3(placement[2]) };
    glm::vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
    // Lengths are never negative, so a mirrored matrix has to show its flip in one scale sign; a
    // quaternion cannot hold it. With y mirrored, scale becomes (-1, 1, 1) and the remaining axes
    // form a half turn about z.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0)
        scale.x = -scale.x;
    // An axis of zero length is left as it is, which avoids dividing by zero.
    for (int i = 0; i < 3; ++i)
        if (scale[i] != 0)
            axes[i] /= scale[i];
    child.SetLocalPosition(glm::vec3(placement[3]));
    child.SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2]))));
    child.SetLocalScale(scale);
}
