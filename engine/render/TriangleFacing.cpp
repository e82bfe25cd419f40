#include "engine/render/TriangleFacing.h"

namespace engine::facing {

namespace {

// A triangle this close to edge-on (in the unit product) is left to GL: its own snapped
// arithmetic may see it either way.
constexpr float EDGE_ON = 1e-3f;
// Culled stretches shorter than this are drawn through instead of ending a draw.
constexpr std::uint32_t MIN_GAP = 16;

glm::vec3 Without(const glm::vec4& v, int index)
{
    switch (index) {
    case 0: return { v.y, v.z, v.w };
    case 1: return { v.x, v.z, v.w };
    case 2: return { v.x, v.y, v.w };
    default: return { v.x, v.y, v.z };
    }
}

float Determinant(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return glm::dot(a, glm::cross(b, c)); }

} // namespace

// The area's sign is that of det[(x, y, w) of the three corners], the 3 x 3 product of the clip
// matrix's x, y and w rows (3 x 4) with the corners (4 x 3). By the Cauchy-Binet formula that is the
// sum over j of (the rows' minor without column j) times (the corners' minor without coordinate j):
// a dot product of two 4-vectors, one per triangle and one per draw.
std::vector<glm::vec4> TrianglePlanes(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices)
{
    std::vector<glm::vec4> planes(indices.size() / 3, glm::vec4(0));
    const std::size_t vertexCount = positions.size();
    for (std::size_t t = 0; t < planes.size(); ++t) {
        const std::uint32_t ia = indices[t * 3];
        const std::uint32_t ib = indices[t * 3 + 1];
        const std::uint32_t ic = indices[t * 3 + 2];
        // Indices past the vertices (triangles not set again after the vertices were cut) go to GL.
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount)
            continue;
        const glm::vec3& a = positions[ia];
        // The minors worked out from the edges: (n.x, -n.y, n.z, n . a) for the normal n of the edges
        // from a. Taken from the corners themselves, the last one would be a difference of products
        // of large coordinates for small triangles far from the mesh's origin, and lose its sign.
        const glm::vec3 normal = glm::cross(positions[ib] - a, positions[ic] - a);
        const glm::vec4 plane(normal.x, -normal.y, normal.z, glm::dot(normal, a));
        const float length = glm::length(plane);
        // Zero-area triangles draw nothing either way; a zero vector leaves them to GL.
        if (length > 1e-20f && glm::length(normal) > 1e-12f)
            planes[t] = plane / length;
    }
    return planes;
}

glm::vec4 ClipCofactors(const glm::mat4& m)
{
    const glm::vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 cofactors;
    for (int j = 0; j < 4; ++j)
        cofactors[j] = Determinant(Without(x, j), Without(y, j), Without(w, j));
    const float length = glm::length(cofactors);
    return length > 0 ? cofactors / length : glm::vec4(0);
}

void VisibleRuns(const std::vector<glm::vec4>& planes, const glm::vec4& cofactors, float culledSign, std::vector<Run>& runs)
{
    runs.clear();
    const glm::vec4 culled = cofactors * culledSign;
    const auto count = static_cast<std::uint32_t>(planes.size());
    std::uint32_t runStart = 0;
    std::uint32_t gapStart = 0;
    bool inRun = false;
    for (std::uint32_t t = 0; t < count; ++t) {
        // Both vectors are of unit length: cofactors REUSE_DISTANCE away move the product by at most that.
        if (glm::dot(culled, planes[t]) > EDGE_ON + REUSE_DISTANCE)
            continue;
        if (!inRun) {
            runStart = t;
            inRun = true;
        } else if (t - gapStart >= MIN_GAP) {
            runs.push_back({ runStart, gapStart - runStart });
            runStart = t;
        }
        gapStart = t + 1;
    }
    if (inRun)
        runs.push_back({ runStart, gapStart - runStart });
}

} // namespace engine::facing
