/*
 * Turns a loaded model's node tree into game objects. Instantiate and BuildPrototype walk the tree
 * from the roots in the same way: create an object, place it, add its mesh components, then build
 * its children. They differ in ownership: live objects are created directly under their parent,
 * while prototypes are held by unique_ptr and adopted by the parent once complete. Child and root
 * indices are used unchecked, so they must lie within `nodes`.
 */
#include "engine/render/Model.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>

namespace engine {

// If several meshes have the same name, the first one wins.
const Mesh* Model::FindMesh(std::string_view name) const
{
    for (const auto& mesh : meshes)
        if (mesh->Name() == name)
            return mesh.get();
    return nullptr;
}

namespace {

// Adds the mesh components of a node that has a mesh.
void AddMeshComponents(const Model& model, const Model::Node& node, GameObject& object)
{
    if (node.mesh < 0)
        return;
    // Created on first use, shared by all models and never deleted.
    static auto* fallbackMaterial = new Material("Lit");
    const auto mesh = static_cast<std::size_t>(node.mesh);
    object.AddComponent<MeshFilter>().SetSharedMesh(model.meshes[mesh].get());
    auto& renderer = object.AddComponent<MeshRenderer>();
    std::vector<Material*> slots;
    // One slot per sub-mesh, in sub-mesh order. An index of -1 or beyond the material list gets
    // the fallback, so the later slots keep their places.
    for (int material : model.meshMaterials[mesh])
        slots.push_back(material >= 0 && material < static_cast<int>(model.materials.size())
                ? model.materials[static_cast<std::size_t>(material)].get()
                : fallbackMaterial);
    renderer.SetSharedMaterials(slots);
}

void Place(const Model::Node& node, GameObject& object)
{
    object.transform().SetLocalPosition(node.position);
    object.transform().SetLocalRotation(node.rotation);
    object.transform().SetLocalScale(node.scale);
}

} // namespace

// "models/tree.glb" gives "tree.glb". Without a slash npos + 1 wraps to 0 and the whole path is
// the name.
std::string Model::RootName() const { return path.substr(path.find_last_of('/') + 1); }

GameObject& Model::Instantiate(Transform* parent) const
{
    GameObject& root = parent ? GameObject::Create(RootName(), *parent) : GameObject::Create(RootName());
    // Marks the nodes on the path from the root to the current node, not those already built. The
    // mark is cleared on the way back, so a node listed under two parents is built twice and only
    // a true cycle is cut.
    std::vector<bool> visiting(nodes.size(), false);
    std::function<void(int, Transform&)> build = [&](int index, Transform& under) {
        if (visiting[static_cast<std::size_t>(index)])
            return; // a malformed file with a cycle
        visiting[static_cast<std::size_t>(index)] = true;
        const Node& node = nodes[static_cast<std::size_t>(index)];
        GameObject& object = GameObject::Create(node.name.empty() ? "Node" : node.name, under);
        Place(node, object);
        AddMeshComponents(*this, node, object);
        for (int child : node.children)
            build(child, object.transform());
        visiting[static_cast<std::size_t>(index)] = false;
    };
    for (int rootNode : roots)
        build(rootNode, root.transform());
    return root;
}

std::unique_ptr<GameObject> Model::BuildPrototype() const
{
    auto root = GameObject::CreatePrototype(RootName());
    std::vector<bool> visiting(nodes.size(), false);
    std::function<std::unique_ptr<GameObject>(int)> build = [&](int index) -> std::unique_ptr<GameObject> {
        if (visiting[static_cast<std::size_t>(index)])
            return nullptr; // a malformed file with a cycle
        visiting[static_cast<std::size_t>(index)] = true;
        const Node& node = nodes[static_cast<std::size_t>(index)];
        auto object = GameObject::CreatePrototype(node.name.empty() ? "Node" : node.name);
        Place(node, *object);
        AddMeshComponents(*this, node, *object);
        // A child that would close a cycle comes back null and is left out.
        for (int child : node.children)
            if (auto built = build(child))
                object->transform().AdoptPrototypeChild(std::move(built));
        visiting[static_cast<std::size_t>(index)] = false;
        return object;
    };
    for (int rootNode : roots)
        if (auto built = build(rootNode))
            root->transform().AdoptPrototypeChild(std::move(built));
    return root;
}

} // namespace engine
