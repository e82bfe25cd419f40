#pragma once

#include "foundation/core/PlayRecord.h"

// A play record that keeps its counts in the open, installed for the test's run.
class RecordingPlayRecord final : public PlayRecord {
public:
    RecordingPlayRecord() { PlayRecord::Install(this); }
    ~RecordingPlayRecord() override
    {
        if (PlayRecord::Installed() == this)
            PlayRecord::Install(nullptr);
    }

    std::int32_t SessionCount() const override { return sessions; }
    void IncrementSessionCount() override { ++sessions; }
    void IncrementTotalPlayTime(double unscaledDeltaSeconds) override { playTime += unscaledDeltaSeconds; }
    void UpdateReminders() override { ++reminderUpdates; }
    void ForceCloudSave() override { ++cloudPushes; }

    std::int32_t sessions = 0;
    double playTime = 0;
    int reminderUpdates = 0;
    int cloudPushes = 0;
};
