// The trade-in operations of CreatureDataContainer that the slot's life cycle needs at start.
#include "pet/CreatureDataContainer.h"

#include "data/save/PlayerData.h"
#include "engine/core/Log.h"

void CreatureDataContainer::CancelTradeIn()
{
    if (!HasBeenTradedIn())
        return;
    engine::Log::Warning("[CreatureData] A trade-in that was never completed is cancelled; the creature stays");
    ReanchorForActivityChange();
    _data->currentActivity = CreatureActivity::None;
    PlayerData::Save();
}
