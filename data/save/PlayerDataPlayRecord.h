#pragma once

#include "foundation/core/PlayRecord.h"

// The save root as the game core and the main scene see it. Every call goes to the current save
// (PlayerData::Data()), so it follows a reset or a reload.
class PlayerDataPlayRecord final : public PlayRecord {
public:
    std::int32_t SessionCount() const override;
    void IncrementSessionCount() override;
    void IncrementTotalPlayTime(double unscaledDeltaSeconds) override;
    void UpdateReminders() override;
    void ForceCloudSave() override;
};
