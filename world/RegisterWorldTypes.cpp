#include "world/RegisterWorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Skybox.h"
#include "world/BackgroundManager.h"
#include "world/BackgroundScene.h"
#include "world/DataResetScene.h"
#include "world/SkyboxMatcher.h"
#include "world/TitleScene.h"
#include "world/ZofZofShadowManager.h"
#include "world/camera/Camera2D.h"
#include "world/camera/CameraRegionPlayableTrack.h"
#include "world/camera/StencilBufferClear.h"
#include "world/start/StartScene.h"
#include "world/start/StartScenePanelAlpha.h"
#include "world/start/StartScenePanelVideo.h"
#include "world/title/TitleSceneMusicStarter.h"
#include "world/title/TitleSceneTitleShape.h"

void RegisterWorldTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<BackgroundManager>("BackgroundManager");
    TypeRegistry::Register<BackgroundScene>("BackgroundScene");
    TypeRegistry::Register<DataResetScene>("DataResetScene");
    TypeRegistry::Register<SkyboxMatcher>("SkyboxMatcher");
    TypeRegistry::Register<TitleScene>("TitleScene");
    TypeRegistry::Register<ZofZofShadowManager>("ZofZofShadowManager");
    TypeRegistry::Register<StartScene>("StartScene");
    TypeRegistry::Register<Camera2D>("Camera2D");
    TypeRegistry::Register<TitleSceneMusicStarter>("TitleSceneMusicStarter");
    TypeRegistry::Register<TitleSceneTitleShape>("TitleSceneTitleShape");
    TypeRegistry::Register<StencilBufferClear>("StencilBufferClear");
    CameraRegionPlayableTrack::Register();
    TypeRegistry::Register<StartScenePanelAlpha>("StartScenePanelAlpha");
    TypeRegistry::Register<StartScenePanelVideo>("StartScenePanelVideo");
}
