#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/EnumUtils.h"
#include "foundation/scenes/Scenes.h"
#include "foundation/time/AbstractBehaviour.h"

#include <string_view>

// The screen shown while the scene loader changes scene. The loader advances the load; the screen
// advances CurrentState (Starting -> Loading -> Ready -> Complete) and the loader waits on it.
// It runs on the UI layer and ignores the global speed.
class LoadingScreen : public AbstractBehaviour {
public:
    enum class State : int {
        Starting = 0,
        Loading = 1,
        Ready = 2,
        Complete = 3,
    };

    static constexpr std::string_view DEFAULT_PATH = "SceneLoader/LoadingScreen_Default";
    static constexpr std::string_view DEBUG_PATH = "SceneLoader/LoadingScreen_Debug";

    Scenes PreviousScene = Scenes::None;
    Scenes NextScene = Scenes::None;
    State CurrentState = State::Starting;

    // Becomes a child of `parent` (keeping its local placement), stores both scenes and calls OnSetup.
    void Setup(engine::Transform& parent, Scenes previousScene, Scenes nextScene);

    // The load's progress 0..1, each frame while it loads.
    virtual void UpdateProgress(float progress);
    virtual void OnSetup();
    // The new scene has loaded and waits for activation.
    virtual void OnLoadingComplete();
    // The new scene is active and its objects exist.
    virtual void OnActivationComplete();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

    engine::Ref<engine::ui::Canvas> _canvas;
};

constexpr auto EnumEntries(LoadingScreen::State)
{
    using enum LoadingScreen::State;
    return std::to_array<EnumEntry<LoadingScreen::State>>(
        { { Starting, "Starting" }, { Loading, "Loading" }, { Ready, "Ready" }, { Complete, "Complete" } });
}
