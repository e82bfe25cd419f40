#include "world/TitleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/MainScene.h"

namespace {

constexpr const char* MAIN_SCENE = "scene_main";

engine::Ref<TitleScene>& Registered()
{
    static engine::RunLocal<engine::Ref<TitleScene>> instance;
    return *instance;
}

} // namespace

TitleScene* TitleScene::Instance() { return Registered().Get(); }

void TitleScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = this;
}

void TitleScene::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (Registered().Get() == this)
        StartRoutine(HandOverRoutine());
}

engine::Routine TitleScene::HandOverRoutine()
{
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (!scenes.GetSceneByName(MAIN_SCENE)) {
        const int index = scenes.IndexOf(MAIN_SCENE);
        if (index < 0) {
            engine::Log::Error("[TitleScene] The scene table has no \"scene_main\"");
            co_return;
        }
        scenes.LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    }
    co_await engine::WaitUntil { [] { return MainScene::Instance() != nullptr; } };
    // One frame more: the main scene's first-frame hooks have run and joined what they listen to.
    co_await engine::WaitFrame {};

    // Objects made from now on belong to the main scene, not to the scene about to go.
    if (engine::Scene* main = scenes.GetSceneByName(MAIN_SCENE))
        scenes.SetActiveScene(*main);
    if (MainScene* mainScene = MainScene::Instance())
        mainScene->StartGame();
    if (engine::Scene* own = gameObject().scene(); own && own->name() != MAIN_SCENE)
        scenes.UnloadSceneAsync(*own);
}

void TitleScene::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (Registered().Get() == this)
        Registered().Reset();
}
