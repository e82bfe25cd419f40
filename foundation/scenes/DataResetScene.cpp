/*
 * Resets the player data one second after creation, and only then loads scene_start, which
 * therefore follows the reset.
 */
#include "foundation/scenes/DataResetScene.h"

#include "data/save/PlayerData.h"
#include "foundation/scenes/SceneLoader.h"

void DataResetScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    StartRoutine(ResetRoutine());
}

engine::Routine DataResetScene::ResetRoutine()
{
    co_await WaitForSeconds(1.f);
    PlayerData::Reset();
    SceneLoader::LoadScene(Scenes::scene_start);
}
