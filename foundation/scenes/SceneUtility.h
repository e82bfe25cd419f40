#pragma once

#include "foundation/scenes/Scenes.h"

#include "engine/core/Forward.h"

#include <string>
#include <string_view>

// Converts between scene ids, build indices and scene paths ("Assets/_Game/Scenes/scene_main").
class SceneUtility {
public:
    // The build index; None warns and gives 0, an unknown id logs an error and gives 0.
    static int GetIndex(Scenes scene);
    // The build index of a full scene path; -1 (error) when unknown.
    static int GetIndex(std::string_view path);
    // The id at build index 0..53; None (error) for any other index.
    static Scenes GetSceneID(int index);
    static Scenes GetSceneID(const engine::Scene& scene);
    // The id of a full scene path; None (error) when unknown.
    static Scenes GetSceneID(std::string_view path);
    static Scenes GetActiveSceneID();
    // The full path; the empty text (error) for an unknown id.
    static std::string GetScenePath(Scenes scene);
};
