/*
 * Fills the engine's registries with the types of world/, each class named here under a string
 * equal to its class name. Components go to TypeRegistry, the animator node goes to
 * StateBehaviourRegistry, and two classes register through static functions of their own. The
 * function keeps no state and reports nothing back. It belongs before the first load of a scene
 * that names one of these types.
 */
#include "world/RegisterWorldTypes.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Skybox.h"
#include "world/BackgroundManager.h"
#include "world/BackgroundScene.h"
#include "world/DataResetScene.h"
#include "world/SkyboxMatcher.h"
#include "world/TitleScene.h"
#include "world/ZofZofShadowManager.h"
#include "world/avatar/AvatarShaders.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"
#include "world/avatar/PlayerAvatarAnimatorNudgeNode.h"
#include "world/avatar/PlayerAvatarCamera.h"
#include "world/avatar/PlayerAvatarReferences.h"
#include "world/avatar/PlayerAvatarSprite.h"
#include "world/backgrounds/BackgroundSceneValidator.h"
#include "world/backgrounds/SceneArea2D.h"
#include "world/camera/Camera2D.h"
#include "world/camera/CameraRegionPlayableTrack.h"
#include "world/camera/StencilBufferClear.h"
#include "world/intro/SetupScene.h"
#include "world/intro/SetupSceneForm.h"
#include "world/intro/SetupSceneFormGroup.h"
#include "world/intro/SetupSceneFormGroupButton.h"
#include "world/intro/SetupSceneFormGroupName.h"
#include "world/photo/CameraPictureCompositor.h"
#include "world/photo/ScreenshotRegion.h"
#include "world/photo/ScreenshotRegionManager.h"
#include "world/props/BackgroundPropTapRelay.h"
#include "world/props/CandyShopBackgroundSceneJarEgg.h"
#include "world/props/LodgeBackgroundSceneEgg.h"
#include "world/props/OfficeBackgroundSceneNote.h"
#include "world/props/PicnicBackgroundScene.h"
#include "world/props/PicnicBackgroundSceneBasketCollider.h"
#include "world/props/SimpleBackgroundSceneEgg.h"
#include "world/props/SpaceStationBackgroundSceneSatellite.h"
#include "world/props/TropicalBackgroundScene.h"
#include "world/props/UnderwaterBackgroundSceneBubble.h"
#include "world/props/UnderwaterBackgroundSceneBubbleSpawner.h"
#include "world/start/StartScene.h"
#include "world/start/StartScenePanelAlpha.h"
#include "world/start/StartScenePanelVideo.h"
#include "world/title/TitleSceneMusicStarter.h"
#include "world/title/TitleSceneTitleShape.h"

// To add a component, include its header above and give it a line here. The string is what a scene
// file's name is matched against, so it is part of the data format: if a class is renamed in C++,
// the old string has to stay or the scene files have to change with it.
void RegisterWorldTypes()
{
    using engine::TypeRegistry;
    // The two ends of the background system: the manager of the main scene, and the root component
    // of a background scene, from which the manager takes its camera poses. SkyboxMatcher below
    // listens for the message that the root component raises.
    TypeRegistry::Register<BackgroundManager>("BackgroundManager");
    TypeRegistry::Register<BackgroundScene>("BackgroundScene");
    // Naming this component in a scene is enough to run the reset: its OnCreated starts the
    // routine without any caller.
    TypeRegistry::Register<DataResetScene>("DataResetScene");
    TypeRegistry::Register<SkyboxMatcher>("SkyboxMatcher");
    TypeRegistry::Register<TitleScene>("TitleScene");
    TypeRegistry::Register<ZofZofShadowManager>("ZofZofShadowManager");
    TypeRegistry::Register<StartScene>("StartScene");
    TypeRegistry::Register<Camera2D>("Camera2D");
    TypeRegistry::Register<TitleSceneMusicStarter>("TitleSceneMusicStarter");
    TypeRegistry::Register<TitleSceneTitleShape>("TitleSceneTitleShape");
    TypeRegistry::Register<StencilBufferClear>("StencilBufferClear");
    // Called on the class itself, without a name or a TypeRegistry entry here; what gets
    // registered, and under which names, is decided in that class.
    CameraRegionPlayableTrack::Register();
    TypeRegistry::Register<StartScenePanelAlpha>("StartScenePanelAlpha");
    TypeRegistry::Register<StartScenePanelVideo>("StartScenePanelVideo");
    AvatarShaders::Register();
    TypeRegistry::Register<AvatarSystem>("AvatarSystem");
    TypeRegistry::Register<PlayerAvatar>("PlayerAvatar");
    TypeRegistry::Register<PlayerAvatarCamera>("PlayerAvatarCamera");
    TypeRegistry::Register<PlayerAvatarReferences>("PlayerAvatarReferences");
    TypeRegistry::Register<PlayerAvatarSprite>("PlayerAvatarSprite");
    // A state behaviour, kept in a registry apart from the components. An entry in TypeRegistry
    // would not put it where state behaviours are registered.
    engine::StateBehaviourRegistry::Register<PlayerAvatarAnimatorNudgeNode>("PlayerAvatarAnimatorNudgeNode");
    TypeRegistry::Register<SetupScene>("SetupScene");
    TypeRegistry::Register<SetupSceneForm>("SetupSceneForm");
    // Register takes one class and one name, so this entry does not cover
    // SetupSceneFormGroupButton or SetupSceneFormGroupName; they need the lines that follow.
    TypeRegistry::Register<SetupSceneFormGroup>("SetupSceneFormGroup");
    TypeRegistry::Register<SetupSceneFormGroupButton>("SetupSceneFormGroupButton");
    TypeRegistry::Register<SetupSceneFormGroupName>("SetupSceneFormGroupName");
    TypeRegistry::Register<BackgroundSceneValidator>("BackgroundSceneValidator");
    TypeRegistry::Register<SceneArea2D>("SceneArea2D");
    // From here on come types for the props of background scenes. Those scenes are loaded
    // additively while the game runs, and registering their types up front with the rest means
    // that a background needs no registration step of its own when the player's choice changes.
    TypeRegistry::Register<BackgroundPropTapRelay>("BackgroundPropTapRelay");
    TypeRegistry::Register<SimpleBackgroundSceneEgg>("SimpleBackgroundSceneEgg");
    TypeRegistry::Register<OfficeBackgroundSceneNote>("OfficeBackgroundSceneNote");
    TypeRegistry::Register<CandyShopBackgroundSceneJarEgg>("CandyShopBackgroundSceneJarEgg");
    TypeRegistry::Register<PicnicBackgroundScene>("PicnicBackgroundScene");
    TypeRegistry::Register<PicnicBackgroundSceneBasketCollider>("PicnicBackgroundSceneBasketCollider");
    TypeRegistry::Register<LodgeBackgroundSceneEgg>("LodgeBackgroundSceneEgg");
    TypeRegistry::Register<SpaceStationBackgroundSceneSatellite>("SpaceStationBackgroundSceneSatellite");
    TypeRegistry::Register<TropicalBackgroundScene>("TropicalBackgroundScene");
    TypeRegistry::Register<UnderwaterBackgroundSceneBubble>("UnderwaterBackgroundSceneBubble");
    TypeRegistry::Register<UnderwaterBackgroundSceneBubbleSpawner>("UnderwaterBackgroundSceneBubbleSpawner");
    TypeRegistry::Register<ScreenshotRegion>("ScreenshotRegion");
    TypeRegistry::Register<ScreenshotRegionManager>("ScreenshotRegionManager");
    TypeRegistry::Register<CameraPictureCompositor>("CameraPictureCompositor");
}
