#include "world/RegisterWorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Skybox.h"
#include "world/BackgroundManager.h"
#include "world/BackgroundScene.h"
#include "world/DataResetScene.h"
#include "world/SkyboxMatcher.h"
#include "world/TitleScene.h"
#include "world/ZofZofShadowManager.h"

void RegisterWorldTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<BackgroundManager>("BackgroundManager");
    TypeRegistry::Register<BackgroundScene>("BackgroundScene");
    TypeRegistry::Register<DataResetScene>("DataResetScene");
    TypeRegistry::Register<SkyboxMatcher>("SkyboxMatcher");
    TypeRegistry::Register<TitleScene>("TitleScene");
    TypeRegistry::Register<ZofZofShadowManager>("ZofZofShadowManager");
}
