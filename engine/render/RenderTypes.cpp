/*
 * Connects the render folder to the type registry, the template system and the scene manager.
 * Component types are registered under fixed names, and a model source builds prototype objects
 * from loaded models. For asynchronous scene loads a preloader works in two stages: it gathers the
 * model paths from the scene's JSON and decodes the files, then returns a function that hands the
 * decoded models to ModelLoader.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

void RegisterRenderTypes()
{
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<Skybox>("Skybox");
    TypeRegistry::Register<ImageEffect>("ImageEffect");
    TypeRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    TypeRegistry::Register<VideoPlayer>("VideoPlayer");
}

namespace {

// The models a scene file places, anywhere in its object tree.
void CollectModels(const nlohmann::json& value, std::set<std::string>& paths)
{
    // Descends only through "children", "objects" and arrays, so a "model" key nested under some
    // other key is not found. The set keeps one entry for a model placed many times, which is then
    // decoded once.
    if (value.is_object()) {
        if (auto model = value.find("model"); model != value.end() && model->is_string())
            paths.insert(model->get<std::string>());
        if (auto children = value.find("children"); children != value.end())
            CollectModels(*children, paths);
        if (auto objects = value.find("objects"); objects != value.end())
            CollectModels(*objects, paths);
    } else if (value.is_array()) {
        for (const auto& entry : value)
            CollectModels(entry, paths);
    }
}

} // namespace

void InstallModelSource()
{
    Templates::SetModelSource([](std::string_view path) -> std::unique_ptr<GameObject> {
        const Model* model = ModelLoader::Load(path);
        return model ? model->BuildPrototype() : nullptr;
    });
    // An asynchronous scene load reads and parses its models off the frame loop; the frame that
    // activates the scene only makes them into meshes.
    SceneManager::SetPreloader([](const nlohmann::json& scene, const std::filesystem::path& assets) -> std::function<void()> {
        std::set<std::string> paths;
        CollectModels(scene, paths);
        std::vector<std::shared_ptr<ModelLoader::Decoded>> decoded;
        for (const std::string& path : paths) {
            // Paths come straight from the scene file and are joined to the assets folder below,
            // so unsuitable ones are dropped before touching the disk.
            if (!Resources::IsSafePath(path))
                continue;
            // With an error code, a failed file query counts as "not a regular file" instead of
            // throwing.
            std::error_code error;
            // The order matters: when both files exist, the .gltf one is used and the .glb one is
            // ignored. A model with neither is skipped here without a message.
            for (const char* extension : { ".gltf", ".glb" }) {
                const std::filesystem::path file = assets / (path + extension);
                if (std::filesystem::is_regular_file(file, error)) {
                    decoded.push_back(ModelLoader::Decode(file, path));
                    break;
                }
            }
        }
        // std::function needs a copyable callable, which the shared pointers allow; they also keep
        // the decoded data alive until the function has run.
        return [decoded = std::move(decoded)] {
            for (const auto& model : decoded)
                ModelLoader::Adopt(*model);
        };
    });
}

} // namespace engine
