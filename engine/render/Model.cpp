#include "engine/render/Model.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>

namespace engine {

const Mesh* Model::FindMesh(std::string_view name) const
{
    for (const auto& mesh : meshes)
        if (mesh->Name() == name)
            return mesh.get();
    return nullptr;
}

GameObject& Model::Instantiate(Transform* parent) const
{
    std::string rootName = path.substr(path.find_last_of('/') + 1);
    GameObject& root = parent ? GameObject::Create(rootName, *parent) : GameObject::Create(rootName);
    static auto* fallbackMaterial = new Material("Lit");
    Material& fallback = *fallbackMaterial;
    std::vector<bool> visiting(nodes.size(), false);
    std::function<void(int, Transform&)> build = [&](int index, Transform& under) {
        if (visiting[static_cast<std::size_t>(index)])
            return; // a malformed file with a cycle
        visiting[static_cast<std::size_t>(index)] = true;
        const Node& node = nodes[static_cast<std::size_t>(index)];
        GameObject& object = GameObject::Create(node.name.empty() ? "Node" : node.name, under);
        object.transform().SetLocalPosition(node.position);
        object.transform().SetLocalRotation(node.rotation);
        object.transform().SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            object.AddComponent<MeshFilter>().SetSharedMesh(meshes[static_cast<std::size_t>(node.mesh)].get());
            auto& renderer = object.AddComponent<MeshRenderer>();
            std::vector<Material*> slots;
            for (int material : meshMaterials[static_cast<std::size_t>(node.mesh)])
                slots.push_back(material >= 0 && material < static_cast<int>(materials.size())
                        ? materials[static_cast<std::size_t>(material)].get()
                        : &fallback);
            renderer.SetSharedMaterials(slots);
        }
        for (int child : node.children)
            build(child, object.transform());
        visiting[static_cast<std::size_t>(index)] = false;
    };
    for (int rootNode : roots)
        build(rootNode, root.transform());
    return root;
}

} // namespace engine
