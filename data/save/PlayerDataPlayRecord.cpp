/*
 * Forwards the play record's calls to PlayerData::Data() and keeps no reference between them,
 * since Reset and Reload destroy the record it would point to.
 */
#include "data/save/PlayerDataPlayRecord.h"

#include "data/save/PlayerData.h"

std::int32_t PlayerDataPlayRecord::SessionCount() const { return PlayerData::Data().SessionCount(); }

void PlayerDataPlayRecord::IncrementSessionCount() { PlayerData::Data().IncrementSessionCount(); }

void PlayerDataPlayRecord::IncrementTotalPlayTime(double unscaledDeltaSeconds)
{
    PlayerData::Data().IncrementTotalPlayTime(unscaledDeltaSeconds);
}

void PlayerDataPlayRecord::UpdateReminders() { PlayerData::Data().UpdateReminders(); }

void PlayerDataPlayRecord::ForceCloudSave() { PlayerData::Data().ForceCloudSave(); }
