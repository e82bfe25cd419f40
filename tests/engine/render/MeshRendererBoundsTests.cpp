// A mesh renderer keeps its world bounds between frames: they must follow every change they come
// from, the mesh's vertices, the filter's mesh, the filter itself and the pose of the object or of
// any parent.
#include "tests/support/RuntimeTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

void ExpectBounds(const Bounds& bounds, glm::vec3 low, glm::vec3 high)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min()[axis], low[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(bounds.max()[axis], high[axis], 1e-5f) << "axis " << axis;
    }
}

std::unique_ptr<Mesh> Segment(glm::vec3 from, glm::vec3 to)
{
    auto mesh = std::make_unique<Mesh>("segment");
    mesh->SetVertices({ from, to, to });
    mesh->SetTriangles({ 0, 1, 2 });
    return mesh;
}

} // namespace

class MeshRendererBoundsTest : public RuntimeTest { };

TEST_F(MeshRendererBoundsTest, WorldBoundsFollowTheMeshTheFilterAndThePose)
{
    auto unit = Segment({ 0, 0, 0 }, { 1, 1, 1 });
    auto other = Segment({ -2, 0, 0 }, { 0, 3, 0 });
    GameObject& parent = GameObject::Create("parent");
    GameObject& object = GameObject::Create("object", parent.transform());
    auto& renderer = object.AddComponent<MeshRenderer>();
    // No filter yet: a point at the object's position.
    object.transform().SetLocalPosition({ 5, 0, 0 });
    ExpectBounds(renderer.bounds(), { 5, 0, 0 }, { 5, 0, 0 });

    auto& filter = object.AddComponent<MeshFilter>();
    filter.SetSharedMesh(unit.get());
    ExpectBounds(renderer.bounds(), { 5, 0, 0 }, { 6, 1, 1 });
    ExpectBounds(renderer.bounds(), { 5, 0, 0 }, { 6, 1, 1 });

    object.transform().SetLocalScale({ 2, 2, 2 });
    ExpectBounds(renderer.bounds(), { 5, 0, 0 }, { 7, 2, 2 });
    parent.transform().SetPosition({ 0, 10, 0 });
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 7, 12, 2 });

    unit->SetVertices({ { 0, 0, 0 }, { 1, 1, 1 }, { 0, 0, 3 } });
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 7, 12, 6 });
    unit->Clear();
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 5, 10, 0 });

    filter.SetSharedMesh(other.get());
    ExpectBounds(renderer.bounds(), { 1, 10, 0 }, { 5, 16, 0 });

    // The mesh gone, and a new one that may stand where it stood.
    other.reset();
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 5, 10, 0 });
    auto replacement = Segment({ 0, 0, 0 }, { 0, 0, 1 });
    filter.SetSharedMesh(replacement.get());
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 5, 10, 2 });

    // The filter gone and another one added: its mesh counts.
    DestroyImmediate(filter);
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 5, 10, 0 });
    object.AddComponent<MeshFilter>().SetSharedMesh(unit.get());
    unit->SetVertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
    ExpectBounds(renderer.bounds(), { 5, 10, 0 }, { 7, 12, 0 });
}
