#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Triangle geometry: per-vertex positions, normals, colours, UV0 and UV2, and one index list per
// sub-mesh. Triangles face the side from which their corners run clockwise (outward normal along
// cross(b - a, c - a)). Changes reach the GPU on the next draw.
class Mesh final : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name)
        : _name(std::move(name))
    {
    }
    // A copy of the geometry, named after the source with " (Instance)".
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override;

    // A mesh asset: "Builtin/Quad", "Builtin/Box", "Builtin/Sphere", "Builtin/Cylinder",
    // "Builtin/RoundedBox", or a glTF model's mesh as "<model path>#<mesh name>" (the model's first
    // mesh without "#"). Cached for the run; null (logged) when missing.
    static Mesh* Load(std::string_view path);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& resourcePath() const { return _resourcePath; }
    void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

    int vertexCount() const { return static_cast<int>(_positions.size()); }
    const std::vector<glm::vec3>& vertices() const { return _positions; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec4>& colors() const { return _colors; }
    const std::vector<glm::vec2>& uv() const { return _uv0; }
    const std::vector<glm::vec2>& uv2() const { return _uv2; }
    // Setting positions recomputes the bounds; the other channels must be empty or match the count.
    void SetVertices(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    // Channel 0 is UV0, channel 2 is UV2 (the third set); other channels are ignored (false).
    bool SetUVs(int channel, std::vector<glm::vec2> uvs);

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Indices into the vertex list, three per triangle; indices out of range make the call fail.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    int triangleCount() const;

    const Bounds& bounds() const { return _bounds; }
    // Changes whenever the bounds may have; never the same for two meshes' bounds, so a cache of
    // something worked out from them can tell when it is stale.
    std::uint64_t boundsVersion() const { return _boundsVersion; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted normals.
    void RecalculateNormals();
    void Clear();

    // For the backend: uploads pending changes and binds the vertex array; false without a context.
    bool BindForDraw();
    // For the backend: draws a sub-mesh's triangles with the vertex array bound by BindForDraw.
    void DrawSubMesh(int subMesh) const;
    // For the backend: the same, leaving out the stretches of triangles GL would cull anyway under a
    // draw's clip cofactors and culled winding (see TriangleFacing.h). Small sub-meshes go whole.
    void DrawSubMeshFacing(int subMesh, const glm::vec4& clipCofactors, float culledSign);

private:
    void MarkChanged()
    {
        _gpuDirty = true;
        _planesDirty = true;
    }
    static std::uint64_t NextBoundsVersion();
    void Upload();
    // Draws `count` indices of the uploaded index list from `firstIndex` on.
    void DrawIndices(std::size_t firstIndex, std::size_t count) const;

    std::string _name;
    std::string _resourcePath;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uv0;
    std::vector<glm::vec2> _uv2;
    std::vector<std::vector<std::uint32_t>> _subMeshes { {} };
    Bounds _bounds;
    std::uint64_t _boundsVersion = NextBoundsVersion();
    bool _gpuDirty = true;
    // Per sub-mesh, one facing vector per triangle (empty for small sub-meshes), made on demand.
    std::vector<std::vector<glm::vec4>> _trianglePlanes;
    // Per sub-mesh, the runs of the last few draws with their cofactors and culled winding: a mesh
    // seen the same way as in an earlier frame, or within facing::REUSE_DISTANCE of it, draws the
    // same runs again. Cleared with the planes.
    struct FacingRuns {
        glm::vec4 cofactors { 0 };
        float culledSign = 0;
        std::vector<glm::uvec2> runs; // first triangle, triangle count
    };
    std::vector<std::vector<FacingRuns>> _facingRuns;
    std::vector<std::size_t> _nextFacingSlot;
    bool _planesDirty = true;
    std::uint32_t _glVertexArray = 0;
    std::uint32_t _glVertexBuffer = 0;
    std::uint32_t _glIndexBuffer = 0;
    std::uint64_t _glGeneration = 0;
    std::size_t _vertexCapacity = 0;
    std::size_t _indexCapacity = 0;
    bool _shortIndices = false;
};

} // namespace engine
