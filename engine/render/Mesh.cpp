/*
 * Keeps triangle geometry in memory, mirrors it into one vertex and one index buffer, and draws
 * ranges of them. Geometry setters only mark the mesh as changed. BindForDraw creates the GL
 * objects for the current context and uploads what is pending, so it must run before the draw
 * calls, which rely on its bound vertex array and on the index width Upload chose. Sub-mesh lists
 * lie end to end in the index buffer, so a draw finds its start by adding up the sizes before it.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/TriangleFacing.h"

#include <algorithm>

namespace engine {

namespace {

// Position 3, normal 3, colour 4, UV0 2 and UV2 2. The attribute sizes in BindForDraw and the
// write order in Upload must match this layout.
constexpr int FLOATS_PER_VERTEX = 14;

std::unique_ptr<Mesh> LoadMesh(std::string_view path)
{
    if (path.starts_with("Builtin/")) {
        // The prefix is 8 characters long, so "Builtin/Quad" asks the builder for "Quad".
        auto mesh = MeshBuilder::Builtin(path.substr(8));
        if (!mesh)
            Log::Error("[Render] Unknown built-in mesh '" + std::string(path) + "'");
        return mesh;
    }
    std::string_view modelPath = path;
    std::string_view meshName;
    // "Models/desk#Leg" splits into "Models/desk" and "Leg". A trailing "#" leaves the name empty,
    // which picks the first mesh.
    if (auto hash = path.find('#'); hash != std::string_view::npos) {
        modelPath = path.substr(0, hash);
        meshName = path.substr(hash + 1);
    }
    const Model* model = ModelLoader::Load(modelPath);
    if (!model)
        return nullptr;
    const Mesh* source = meshName.empty() ? model->FirstMesh() : model->FindMesh(meshName);
    if (!source) {
        Log::Error("[Render] Model '" + std::string(modelPath) + "' has no mesh named '" + std::string(meshName) + "'");
        return nullptr;
    }
    // The asset cache owns this copy, so changing the loaded mesh leaves the model's own alone.
    // Copying appends " (Instance)" to the name, hence the reset.
    auto copy = std::make_unique<Mesh>(*source);
    copy->SetName(source->Name());
    return copy;
}

} // namespace

// GL names are not copied, since both destructors would then delete the same objects. The copy
// starts dirty, with its own bounds version, and uploads on its first draw.
Mesh::Mesh(const Mesh& source)
    : Object()
    , _name(source._name + " (Instance)")
    , _positions(source._positions)
    , _normals(source._normals)
    , _colors(source._colors)
    , _uv0(source._uv0)
    , _uv2(source._uv2)
    , _subMeshes(source._subMeshes)
    , _bounds(source._bounds)
{
}

Mesh::~Mesh()
{
    // Names from an earlier context are gone with it, and the same numbers may belong to other
    // objects in the current one, so they are deleted only while the generation matches.
    // Generation 0 means none were created.
    if (_glGeneration != 0 && _glGeneration == gl::ContextGeneration()) {
        glDeleteVertexArrays(1, &_glVertexArray);
        glDeleteBuffers(1, &_glVertexBuffer);
        glDeleteBuffers(1, &_glIndexBuffer);
    }
}

Mesh* Mesh::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<Mesh>(path, [](std::string_view resource) {
        auto mesh = LoadMesh(resource);
        if (mesh)
            mesh->_resourcePath = std::string(resource);
        return mesh;
    });
}

void Mesh::SetVertices(std::vector<glm::vec3> positions)
{
    // Stored triangles are not checked against the new count, so when the vertex list shrinks,
    // replace them before recalculating normals or drawing.
    _positions = std::move(positions);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals)
{
    _normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetColors(std::vector<glm::vec4> colors)
{
    _colors = std::move(colors);
    MarkChanged();
}

bool Mesh::SetUVs(int channel, std::vector<glm::vec2> uvs)
{
    if (channel == 0)
        _uv0 = std::move(uvs);
    else if (channel == 2)
        _uv2 = std::move(uvs);
    else
        return false;
    MarkChanged();
    return true;
}

void Mesh::SetSubMeshCount(int count)
{
    // A count below 1 becomes 1, and shrinking drops the lists at the end.
    _subMeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
    MarkChanged();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const
{
    // Static, so the reference returned for a bad sub-mesh outlives the call.
    static const std::vector<std::uint32_t> empty;
    if (subMesh < 0 || subMesh >= subMeshCount())
        return empty;
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh)
{
    // All checks come before any change, so a failed call leaves the mesh as it was. Vertices must
    // be set first: without them even index 0 is out of range.
    if (subMesh < 0 || indices.size() % 3 != 0)
        return false;
    for (std::uint32_t index : indices)
        if (index >= _positions.size()) {
            Log::Error("[Render] Mesh '" + _name + "': triangle index out of range");
            return false;
        }
    // Writing past the end adds empty lists in between: sub-mesh 3 on a mesh with one list makes
    // four.
    if (subMesh >= subMeshCount())
        _subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    MarkChanged();
    return true;
}

int Mesh::triangleCount() const
{
    std::size_t count = 0;
    for (const auto& list : _subMeshes)
        count += list.size() / 3;
    return static_cast<int>(count);
}

// One counter serves all meshes, so two meshes do not share a number.
std::uint64_t Mesh::NextBoundsVersion()
{
    static std::uint64_t version = 0;
    return ++version;
}

void Mesh::RecalculateBounds()
{
    _boundsVersion = NextBoundsVersion();
    if (_positions.empty()) {
        _bounds = {};
        return;
    }
    glm::vec3 low = _positions.front();
    glm::vec3 high = low;
    for (const auto& position : _positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    _bounds = Bounds::MinMax(low, high);
}

void Mesh::RecalculateNormals()
{
    std::vector<glm::vec3> sums(_positions.size(), glm::vec3(0));
    for (const auto& list : _subMeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3& a = _positions[list[i]];
            const glm::vec3& b = _positions[list[i + 1]];
            const glm::vec3& c = _positions[list[i + 2]];
            // The cross product is twice as long as the triangle's area, which gives the
            // weighting: corners (0, 0, 0), (2, 0, 0), (0, 2, 0) have area 2 and add (0, 0, 4) to
            // each corner.
            glm::vec3 normal = glm::cross(b - a, c - a);
            sums[list[i]] += normal;
            sums[list[i + 1]] += normal;
            sums[list[i + 2]] += normal;
        }
    for (auto& normal : sums) {
        float length = glm::length(normal);
        // Vertices without triangles, or with only zero-area ones, sum to about zero. Dividing by
        // that length would give NaN, so they point up instead.
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    }
    _normals = std::move(sums);
    MarkChanged();
}

void Mesh::Clear()
{
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uv0.clear();
    _uv2.clear();
    // One empty list stays, so there is still a sub-mesh 0.
    _subMeshes.assign(1, {});
    _bounds = {};
    _boundsVersion = NextBoundsVersion();
    MarkChanged();
}

void Mesh::DrawSubMesh(int subMesh) const
{
    if (subMesh < 0 || subMesh >= subMeshCount())
        return;
    // With lists of 6, 12 and 3 indices, sub-mesh 2 starts at index 18.
    std::size_t first = 0;
    for (int i = 0; i < subMesh; ++i)
        first += _subMeshes[static_cast<std::size_t>(i)].size();
    DrawIndices(first, _subMeshes[static_cast<std::size_t>(subMesh)].size());
}

void Mesh::DrawSubMeshFacing(int subMesh, const glm::vec4& clipCofactors, float culledSign)
{
    if (subMesh < 0 || subMesh >= subMeshCount())
        return;
    const auto index = static_cast<std::size_t>(subMesh);
    if (_subMeshes[index].size() / 3 < facing::MIN_TRIANGLES) {
        DrawSubMesh(subMesh);
        return;
    }
    // Planes and runs go together after a geometry change, since old runs would name triangle
    // ranges of the former index list.
    if (_planesDirty) {
        _trianglePlanes.assign(_subMeshes.size(), {});
        _facingRuns.assign(_subMeshes.size(), {});
        _nextFacingSlot.assign(_subMeshes.size(), 0);
        _planesDirty = false;
    }
    if (_trianglePlanes.size() != _subMeshes.size()) {
        _trianglePlanes.resize(_subMeshes.size());
        _facingRuns.resize(_subMeshes.size());
        _nextFacingSlot.resize(_subMeshes.size());
    }
    // Computed when the sub-mesh is first drawn this way after a change, then reused for every
    // view.
    if (_trianglePlanes[index].empty())
        _trianglePlanes[index] = facing::TrianglePlanes(_positions, _subMeshes[index]);
    std::size_t first = 0;
    for (std::size_t i = 0; i < index; ++i)
        first += _subMeshes[i].size();
    // Enough for one mesh drawn by every device of the scene from a still camera.
    constexpr std::size_t KEPT_RUNS = 16;
    auto& kept = _facingRuns[index];
    // The winding sign must match exactly, while the cofactors may differ slightly. They are
    // compared with those the runs were made from, not with the last draw's, so a slowly drifting
    // camera still leaves the reuse distance and gets new runs.
    auto found = std::find_if(kept.begin(), kept.end(), [&](const FacingRuns& entry) {
        return entry.culledSign == culledSign && glm::distance(entry.cofactors, clipCofactors) <= facing::REUSE_DISTANCE;
    });
    if (found == kept.end()) {
        // New views fill the list up to 16 entries, then overwrite slots 0, 1, and so on to 15 and
        // round to 0 again, so the oldest result goes first.
        if (kept.size() < KEPT_RUNS) {
            found = kept.emplace(kept.end());
        } else {
            found = kept.begin() + static_cast<std::ptrdiff_t>(_nextFacingSlot[index]);
            _nextFacingSlot[index] = (_nextFacingSlot[index] + 1) % KEPT_RUNS;
        }
        found->cofactors = clipCofactors;
        found->culledSign = culledSign;
        // Kept between draws so that it keeps its capacity (drawing is single-threaded).
        static std::vector<facing::Run> runs;
        facing::VisibleRuns(_trianglePlanes[index], clipCofactors, culledSign, runs);
        found->runs.clear();
        for (const facing::Run& run : runs)
            found->runs.emplace_back(run.first, run.count);
    }
    // Runs count triangles while DrawIndices counts indices: with first at 30, a run of 10
    // triangles from triangle 4 draws 30 indices from index 42.
    for (const glm::uvec2& run : found->runs)
        DrawIndices(first + std::size_t { run.x } * 3, std::size_t { run.y } * 3);
}

void Mesh::DrawIndices(std::size_t firstIndex, std::size_t count) const
{
    if (count == 0)
        return;
    // The index range spares the driver a scan of the indices for the vertices they use.
    const auto last = static_cast<GLuint>(_positions.empty() ? 0 : _positions.size() - 1);
    // GL takes the start as a byte offset into the index buffer: index 42 is byte 84 with 16-bit
    // indices and byte 168 with 32-bit ones.
    const std::size_t indexSize = _shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    glDrawRangeElements(GL_TRIANGLES, 0, last, static_cast<GLsizei>(count), _shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(firstIndex * indexSize));
}

bool Mesh::BindForDraw()
{
    if (!gl::HasContext())
        return false;
    // On a new context the old names are dropped without deletion, and the zeroed capacities make
    // Upload allocate storage instead of writing into buffers that have none.
    if (_glGeneration != gl::ContextGeneration()) {
        _glVertexArray = _glVertexBuffer = _glIndexBuffer = 0;
        _vertexCapacity = _indexCapacity = 0;
        glGenVertexArrays(1, &_glVertexArray);
        glGenBuffers(1, &_glVertexBuffer);
        glGenBuffers(1, &_glIndexBuffer);
        // The vertex array must be bound first, because it records the index buffer binding and
        // the attribute pointers. Each pointer also captures the vertex buffer bound when it is
        // set.
        glBindVertexArray(_glVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _glVertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _glIndexBuffer);
        const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
        // Attributes 0 to 4 start at floats 0, 3, 6, 10 and 12 of a 56-byte vertex.
        const int sizes[] = { 3, 3, 4, 2, 2 };
        std::size_t offset = 0;
        for (GLuint attribute = 0; attribute < 5; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(
                attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[attribute]);
        }
        _glGeneration = gl::ContextGeneration();
        // The new buffers are empty, so even unchanged geometry has to be uploaded.
        _gpuDirty = true;
    } else {
        glBindVertexArray(_glVertexArray);
    }
    if (_gpuDirty)
        Upload();
    return true;
}

void Mesh::Upload()
{
    const std::size_t count = _positions.size();
    std::vector<float> data(count * FLOATS_PER_VERTEX);
    // A channel whose length differs from the vertex count is replaced as a whole by a constant,
    // which keeps the loop from reading past its end.
    const bool hasNormals = _normals.size() == count;
    const bool hasColors = _colors.size() == count;
    const bool hasUv0 = _uv0.size() == count;
    const bool hasUv2 = _uv2.size() == count;
    float* out = data.data();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 normal = hasNormals ? _normals[i] : glm::vec3(0, 0, -1);
        const glm::vec4 color = hasColors ? _colors[i] : glm::vec4(1);
        const glm::vec2 uv0 = hasUv0 ? _uv0[i] : glm::vec2(0);
        const glm::vec2 uv2 = hasUv2 ? _uv2[i] : glm::vec2(0);
        const float vertex[FLOATS_PER_VERTEX] = { _positions[i].x, _positions[i].y, _positions[i].z, normal.x, normal.y, normal.z, color.r,
            color.g, color.b, color.a, uv0.x, uv0.y, uv2.x, uv2.y };
        std::copy(std::begin(vertex), std::end(vertex), out);
        out += FLOATS_PER_VERTEX;
    }
    // 16-bit indices when they fit: half the index memory for the driver to read.
    _shortIndices = count <= 65536;
    // Joined in sub-mesh order, which the start sums in the draw methods depend on. With 65536
    // vertices the highest index is 65535, so the narrowing loses nothing.
    std::vector<std::uint32_t> indices;
    std::vector<std::uint16_t> shortIndices;
    for (const auto& list : _subMeshes) {
        if (_shortIndices)
            for (std::uint32_t index : list)
                shortIndices.push_back(static_cast<std::uint16_t>(index));
        else
            indices.insert(indices.end(), list.begin(), list.end());
    }
    const void* indexData = _shortIndices ? static_cast<const void*>(shortIndices.data()) : static_cast<const void*>(indices.data());
    const std::size_t indexBytes = _shortIndices ? shortIndices.size() * sizeof(std::uint16_t) : indices.size() * sizeof(std::uint32_t);

    glBindBuffer(GL_ARRAY_BUFFER, _glVertexBuffer);
    const std::size_t vertexBytes = data.size() * sizeof(float);
    // Storage only grows. After 100 vertices (5600 bytes), 60 vertices overwrite the first 3360
    // bytes in place, while 120 need 6720 and allocate anew.
    if (vertexBytes > _vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), data.data(), GL_STATIC_DRAW);
        _vertexCapacity = vertexBytes;
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), data.data());
    }
    // The index buffer is not bound here: the target is the one recorded in the vertex array that
    // BindForDraw has just bound, so calling Upload without it would write to another mesh's
    // buffer or none.
    if (indexBytes > _indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indexData, GL_STATIC_DRAW);
        _indexCapacity = indexBytes;
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indexData);
    }
    _gpuDirty = false;
}

} // namespace engine
