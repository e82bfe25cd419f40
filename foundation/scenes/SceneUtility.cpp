/*
 * Answers each conversion by searching SceneTable from the first row, or by indexing into it.
 * Nothing is cached; a failed lookup logs and returns a fallback value instead of throwing.
 */
#include "foundation/scenes/SceneUtility.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneTable.h"

namespace {

std::string SceneText(Scenes scene) { return EnumUtils<Scenes>::ToString(scene); }

void NotFound(std::string_view what) { engine::Log::Error("Scene " + std::string(what) + " not found"); }

} // namespace

int SceneUtility::GetIndex(Scenes scene)
{
    if (scene == Scenes::None) {
        engine::Log::Warning("Scenes.None is an invalid argument! Returning 0");
        // 0 is also the real index of scene_start, so the result alone does not tell a failure
        // from that scene.
        return 0;
    }
    auto rows = SceneTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].scene == scene)
            return static_cast<int>(i);
    NotFound(SceneText(scene));
    return 0;
}

int SceneUtility::GetIndex(std::string_view path)
{
    auto rows = SceneTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (SceneTable::PathOf(rows[i]) == path)
            return static_cast<int>(i);
    NotFound(path);
    return -1;
}

Scenes SceneUtility::GetSceneID(int index)
{
    // Checked while the index is still signed, because a negative value would turn into a huge one
    // in the cast below.
    if (index < 0 || index >= SceneTable::COUNT) {
        NotFound(std::to_string(index));
        return Scenes::None;
    }
    return SceneTable::Rows()[static_cast<std::size_t>(index)].scene;
}

// A scene whose build index lies outside the table yields None.
Scenes SceneUtility::GetSceneID(const engine::Scene& scene) { return GetSceneID(scene.buildIndex()); }

Scenes SceneUtility::GetSceneID(std::string_view path)
{
    for (const auto& row : SceneTable::Rows())
        if (SceneTable::PathOf(row) == path)
            return row.scene;
    NotFound(path);
    return Scenes::None;
}

Scenes SceneUtility::GetActiveSceneID() { return GetSceneID(engine::SceneManager::Instance().GetActiveScene()); }

std::string SceneUtility::GetScenePath(Scenes scene)
{
    for (const auto& row : SceneTable::Rows())
        if (row.scene == scene)
            return SceneTable::PathOf(row);
    NotFound(SceneText(scene));
    return {};
}
