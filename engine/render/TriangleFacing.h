#pragma once

// Private to the render backend: which triangles of a mesh face away from a camera, worked out on
// the CPU so that a software rasteriser is not handed triangles it would only shade, clip and then
// cull. The test is GL's own: the sign of a triangle's area on screen.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::facing {

// One unit 4-vector per triangle of `indices` (three per triangle): dot(ClipCofactors(m), plane)
// has the sign of the triangle's area on screen under the object-to-clip matrix m (positive:
// counter-clockwise), wherever the camera is. Degenerate triangles get a zero vector.
std::vector<glm::vec4> TrianglePlanes(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices);

// The other half of that product for an object-to-clip matrix, scaled to unit length.
glm::vec4 ClipCofactors(const glm::mat4& objectToClip);

// A stretch of triangles to draw: [first, first + count), in triangles.
struct Run {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Runs worked out for some cofactors hold for any others at most this far from them (the length of
// the difference of the two unit vectors): a triangle is left out only when it is that much past
// edge-on. A mesh that moves by a hair from frame to frame (an idle sway, a float's rounding) draws
// with the runs it has instead of testing every triangle again.
inline constexpr float REUSE_DISTANCE = 2e-3f;

// The stretches of triangles a draw still needs, for `cofactors` and any within REUSE_DISTANCE of
// them: every triangle is in one unless it is surely culled, that is its area's sign times
// `culledSign` (1: counter-clockwise ones are culled, -1: clockwise ones) is clearly positive.
// Nearly edge-on triangles are kept for GL to decide, and short gaps are drawn through (GL culls
// them) rather than split into more draws.
void VisibleRuns(const std::vector<glm::vec4>& planes, const glm::vec4& cofactors, float culledSign, std::vector<Run>& runs);

// Meshes with fewer triangles than this are drawn whole: the test would cost more than it saves.
inline constexpr std::size_t MIN_TRIANGLES = 256;

} // namespace engine::facing
