/*
 * Answers ray and bounds queries from the triangles of a mesh. The ray is taken into local space
 * once and tested against each triangle of every submesh, keeping the nearest front-side hit,
 * whose normal is then taken back to world space. The cost grows with the triangle count, as there
 * is no early test against the bounds.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace engine {

Mesh* MeshCollider::sharedMesh() const
{
    if (Mesh* own = _mesh.Get())
        return own;
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

void MeshCollider::SetSharedMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }

Bounds MeshCollider::bounds() const
{
    Mesh* mesh = sharedMesh();
    // Without a mesh the result is a box of zero size at the object's position, which still counts
    // when bounds are merged.
    if (!mesh)
        return Bounds(transform().position(), glm::vec3(0));
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    Mesh* mesh = sharedMesh();
    if (!mesh)
        return false;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // Unnormalised local direction: the ray parameter stays the world distance.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    // The test runs in local space, where a mirroring transform changes nothing: the outward side of
    // a closed mesh stays its front.

    float best = maxDistance;
    glm::vec3 bestNormal(0);
    bool found = false;
    const auto& vertices = mesh->vertices();
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
        const auto& indices = mesh->GetTriangles(subMesh);
        // One or two leftover indices at the end do not form a triangle and are skipped.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = vertices[indices[i]];
            const glm::vec3& b = vertices[indices[i + 1]];
            const glm::vec3& c = vertices[indices[i + 2]];
            const glm::vec3 edge1 = b - a;
            const glm::vec3 edge2 = c - a;
            const glm::vec3 normal = glm::cross(edge1, edge2);
            if (glm::dot(normal, direction) >= 0)
                continue; // seen from behind
            const glm::vec3 p = glm::cross(direction, edge2);
            // This equals minus the dot product of normal and direction, so it is positive after
            // the test above; a tiny value would blow up the division.
            const float determinant = glm::dot(edge1, p);
            if (std::abs(determinant) < 1e-12f)
                continue;
            const float inverse = 1.0f / determinant;
            const glm::vec3 t = origin - a;
            // u and v are the hit's weights along the two edges. For a (0,0,0), b (1,0,0), c
            // (0,1,0) and a ray from (0.25,0.25,2) along (0,0,-1), u and v are 0.25 and the
            // distance is 2.
            const float u = glm::dot(t, p) * inverse;
            if (u < 0 || u > 1)
                continue;
            const glm::vec3 q = glm::cross(t, edge1);
            const float v = glm::dot(direction, q) * inverse;
            if (v < 0 || u + v > 1)
                continue;
            const float distance = glm::dot(edge2, q) * inverse;
            // Lowering `best` makes later triangles beat it; at equal distance the later one wins.
            if (distance >= 0 && distance <= best) {
                best = distance;
                bestNormal = normal;
                found = true;
            }
        }
    }
    if (!found)
        return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    // The inverse transpose keeps the normal perpendicular under uneven scale: a scale of (2,1,1)
    // turns (1,1,0) into the direction of (0.5,1,0).
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * bestNormal);
    hit.collider = const_cast<MeshCollider*>(this);
    return true;
}

void MeshCollider::Fields(FieldVisitor& visitor)
{
    Collider::Fields(visitor);
    VisitAsset(visitor, "_mesh", _mesh);
}

} // namespace engine
