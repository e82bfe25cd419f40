#include "world/DataResetScene.h"

#include "data/save/PlayerData.h"
#include "foundation/scenes/SceneLoader.h"
#include "pet/poop/PoopData.h"

void DataResetScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    StartRoutine(ResetRoutine());
}

engine::Routine DataResetScene::ResetRoutine()
{
    co_await WaitForSeconds(1.f);
    PlayerData::Reset();
    // The poop masks live under keys of their own beside the save; a new player starts clean.
    PoopData::Reset();
    SceneLoader::LoadScene(Scenes::scene_start);
}
