#include "world/RegisterWorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Skybox.h"
#include "world/BackgroundScene.h"
#include "world/SkyboxMatcher.h"
#include "world/TitleScene.h"

void RegisterWorldTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<BackgroundScene>("BackgroundScene");
    TypeRegistry::Register<SkyboxMatcher>("SkyboxMatcher");
    TypeRegistry::Register<TitleScene>("TitleScene");
}
