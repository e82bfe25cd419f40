#pragma once

#include "engine/core/RunEvent.h"
#include "engine/core/RunLocal.h"
#include "foundation/scenes/Scenes.h"
#include "foundation/time/AbstractBehaviour.h"

#include <string>
#include <string_view>

// Replaces the whole scene behind a loading screen chosen by key. Everything but the loading routine is
// static; the routine runs on a persistent "[Scene Loader]" object made on first use. One load runs at
// a time: a load asked for while another runs is refused with a warning.
class SceneLoader : public AbstractBehaviour {
public:
    static constexpr std::string_view DEFAULT_LOADING_SCREEN_KEY = "SCENE_LOADER_DEFAULT_LOADING_SCREEN";
    static constexpr std::string_view DEBUG_LOADING_SCREEN_KEY = "SCENE_LOADER_DEBUG_LOADING_SCREEN";

    struct Properties {
        // The loading screen of the next load.
        std::string loadingScreenKey = std::string(DEFAULT_LOADING_SCREEN_KEY);
    };

    struct LoadingScreenProperties {
        std::string key;
        // The packaged template of the loading screen.
        std::string templatePath;
    };

    using SceneLoaderHandler = engine::RunEvent<Scenes>;

    // The current run's.
    static inline engine::RunLocal<Properties> properties;
    static inline SceneLoaderHandler OnWillLoadSceneEvent;

    static Scenes CurrentScene();
    static Scenes LastScene();
    // Whether a load through LoadScene is running.
    static bool IsLoading();

    // Raises OnWillLoadSceneEvent, logs, records the scenes and starts the loading routine (its first
    // step runs inside this call).
    static void LoadScene(Scenes scene);
    // The member named `sceneName`; a name that is no member warns and loads nothing.
    static void LoadScene(std::string_view sceneName);
    // Loads at once in single mode, without a loading screen or OnWillLoadSceneEvent.
    static void LoadSceneImmediate(Scenes scene);

    static void AddLoadingScreen(const LoadingScreenProperties& loadingScreen);
    static void RemoveLoadingScreen(std::string_view key);
    // The registry entry; an absent key warns and gives the default screen's entry.
    static LoadingScreenProperties GetLoadingScreenProperties(std::string_view key);

protected:
    void OnCreated() override;

private:
    static SceneLoader& Instance();
    engine::Routine LoadingRoutine();
};
