/*
 * Connects the foundation to the engine at start-up. One function ties component classes to type
 * names, and the other queues two hooks that the scene manager runs before the first scene loads.
 * Neither creates a component itself: the core object comes into being later, when its hook runs.
 */
#include "foundation/core/RegisterFoundationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/DestroyOnCreate.h"
#include "foundation/core/GameCore.h"
#include "foundation/core/MainScene.h"
#include "foundation/core/SceneObjectHelperHost.h"
#include "foundation/core/ZofZofGameCore.h"
#include "foundation/extensions/CollisionRelay.h"
#include "foundation/scenes/DebugLoadingScreen.h"
#include "foundation/scenes/DefaultLoadingScreen.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/ZofZofLoadingScreen.h"
#include "foundation/sequencing/ChildSequencer.h"
#include "foundation/sequencing/RawImageUVPanner.h"
#include "foundation/sequencing/StopMotionAnimator.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "foundation/sequencing/UIImageSequencer.h"
#include "foundation/time/AnimatorTimeManager.h"
#include "foundation/time/ParticleSystemTimeHelper.h"

// Each class is registered under a string equal to its class name. The string is independent of
// the C++ identifier, so renaming a class does not change the registered name, and data that
// refers to a type by name depends on the string. A new foundation component that must be found by
// name needs its own line here.
void RegisterFoundationTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<GameCore>("GameCore");
    TypeRegistry::Register<ZofZofGameCore>("ZofZofGameCore");
    TypeRegistry::Register<MainScene>("MainScene");
    TypeRegistry::Register<SceneObjectHelperHost>("SceneObjectHelperHost");
    TypeRegistry::Register<DestroyOnCreate>("DestroyOnCreate");
    TypeRegistry::Register<SceneLoader>("SceneLoader");
    TypeRegistry::Register<DefaultLoadingScreen>("DefaultLoadingScreen");
    TypeRegistry::Register<DebugLoadingScreen>("DebugLoadingScreen");
    TypeRegistry::Register<ZofZofLoadingScreen>("ZofZofLoadingScreen");
    TypeRegistry::Register<ChildSequencer>("ChildSequencer");
    TypeRegistry::Register<UIImageSequencer>("UIImageSequencer");
    TypeRegistry::Register<RawImageUVPanner>("RawImageUVPanner");
    TypeRegistry::Register<UIGraphicBoil>("UIGraphicBoil");
    TypeRegistry::Register<CollisionRelay>("CollisionRelay");
    TypeRegistry::Register<AnimatorTimeManager>("AnimatorTimeManager");
    TypeRegistry::Register<ParticleSystemTimeHelper>("ParticleSystemTimeHelper");
    TypeRegistry::Register<StopMotionAnimator>("StopMotionAnimator");
}

void RegisterFoundationStartupHooks()
{
    // The table goes in first: the first scene is loaded by build index right after these hooks.
    engine::SceneManager::RegisterStartupHook(engine::StartupPhase::BeforeSceneLoad, [] { SceneTable::Install(); });
    // The lambda captures nothing, so it can run at any later moment. A core that is already
    // registered makes Load return at once.
    engine::SceneManager::RegisterStartupHook(engine::StartupPhase::BeforeSceneLoad, [] { GameCore::Load(); });
}
