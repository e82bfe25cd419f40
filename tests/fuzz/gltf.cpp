// glTF models, text or binary: no read outside the file's buffers, a node tree whose indices all
// point inside the model, and a prototype tree built from it.
#include "FuzzCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto model = engine::ModelLoader::ParseGltf(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.gltf");
    if (!model)
        return 0;
    const int nodeCount = static_cast<int>(model->nodes.size());
    for (const auto& node : model->nodes) {
        FuzzCheck(node.mesh >= -1 && node.mesh < static_cast<int>(model->meshes.size()), "a node's mesh exists");
        for (int child : node.children)
            FuzzCheck(child >= 0 && child < nodeCount, "a node's children exist");
    }
    for (int root : model->roots)
        FuzzCheck(root >= 0 && root < nodeCount, "the roots exist");
    FuzzCheck(model->meshMaterials.size() == model->meshes.size(), "materials are listed per mesh");
    for (const auto& mesh : model->meshes)
        FuzzCheck(mesh != nullptr, "every mesh is there");
    model->BuildPrototype();
    return 0;
}
