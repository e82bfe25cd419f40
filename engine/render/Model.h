#pragma once

#include "engine/core/Forward.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A loaded model: its meshes (one per glTF mesh, one sub-mesh per primitive), materials, textures
// and node tree, already in the engine's left-handed space. The model owns all of them; copies made
// by Instantiate share them.
class Model {
public:
    struct Node {
        std::string name;
        glm::vec3 position { 0 };
        glm::quat rotation { 1, 0, 0, 0 };
        glm::vec3 scale { 1 };
        int mesh = -1;
        std::vector<int> children;
    };

    std::string path;
    std::vector<std::unique_ptr<Mesh>> meshes;
    // Per mesh, the material index of each sub-mesh (-1: the default material).
    std::vector<std::vector<int>> meshMaterials;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<Node> nodes;
    std::vector<int> roots;

    const Mesh* FirstMesh() const { return meshes.empty() ? nullptr : meshes.front().get(); }
    const Mesh* FindMesh(std::string_view name) const;

    // Builds the node tree as live objects (MeshFilter and MeshRenderer where a node has a mesh)
    // under `parent`, or at the root of the active scene; the returned root is named after the model.
    GameObject& Instantiate(Transform* parent = nullptr) const;
    // The same tree as a prototype, for scene and template files that place the model.
    std::unique_ptr<GameObject> BuildPrototype() const;
    // The last part of the resource path.
    std::string RootName() const;
};

} // namespace engine
