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
#include "engine/scene/Templates.h"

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

void InstallModelSource()
{
    Templates::SetModelSource([](std::string_view path) -> std::unique_ptr<GameObject> {
        const Model* model = ModelLoader::Load(path);
        return model ? model->BuildPrototype() : nullptr;
    });
}

} // namespace engine
