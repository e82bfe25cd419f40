/*
 * Registers a start-up hook and answers with the main scene's index; once a scene is loaded, the
 * hook creates a host object whose routine opens the consent step, waits for the main scene and
 * starts play.
 */
#include "app/LaunchSkip.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/MainScene.h"
#include "foundation/scenes/SceneUtility.h"
#include "foundation/time/AbstractBehaviour.h"
#include "world/start/LaunchServices.h"

namespace {

class LaunchSkipper final : public AbstractBehaviour {
public:
    void Begin() { StartRoutine(Routine()); }

private:
    engine::Routine Routine()
    {
        if (*LaunchServices::ShowConsentIfRequired) {
            // The answer may come after this object is gone, so the callback holds a Ref, which
            // then tests false, and not the bare pointer.
            engine::Ref<LaunchSkipper> self(this);
            (*LaunchServices::ShowConsentIfRequired)([self](bool trackingAllowed) {
                if (!self)
                    return;
                if (*LaunchServices::StartServices)
                    (*LaunchServices::StartServices)(trackingAllowed);
                if (*LaunchServices::GameOpened)
                    (*LaunchServices::GameOpened)();
            });
        }
        // The routine does not wait for the consent answer: it goes on as soon as the call above
        // returns.
        co_await engine::WaitUntil { [] { return MainScene::Instance() != nullptr; } };
        // One frame more: the main scene's first-frame hooks have run and joined what they listen to.
        co_await engine::WaitFrame {};
        if (MainScene* main = MainScene::Instance())
            main->StartGame();
    }
};

} // namespace

int SkipLaunch()
{
    engine::SceneManager::RegisterStartupHook(engine::StartupPhase::AfterSceneLoad, [] {
        engine::GameObject& host = engine::GameObject::Create("LaunchSkipper");
        engine::DontDestroyOnLoad(host);
        host.AddComponent<LaunchSkipper>().Begin();
    });
    return SceneUtility::GetIndex(Scenes::scene_main);
}
