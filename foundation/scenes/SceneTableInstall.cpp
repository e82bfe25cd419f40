/*
 * Gives the scene manager one path and resource pair per row, keeping row order so that indices
 * agree with SceneUtility.
 */
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneTable.h"

void SceneTable::Install()
{
    std::vector<engine::SceneInfo> table;
    table.reserve(COUNT);
    for (const Row& row : Rows())
        table.push_back({ PathOf(row), ResourceOf(row) });
    engine::SceneManager::Instance().SetBuildTable(std::move(table));
}
