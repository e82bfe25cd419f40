#pragma once

#include "engine/core/FieldVisitor.h"

#include <algorithm>

#include <cstdint>
#include <string>

namespace Vantry {

// One of the game's leaderboards with its store identifiers and its best score on this device.
struct VantryLeaderboard {
    std::string localIdentifier;
    std::string appleIdentifier;
    std::string googleIdentifier;
    std::string steamIdentifier;
    bool hasLoadedLocalScore = false;
    std::int64_t _localScore = 0;
    std::int64_t remoteScore = 0;
    bool hasLoadedRemoteScore = false;

    // "Vantry.VantrySocial.LocalLeaderboards.{0}" with the local identifier.
    std::string GetLocalLeaderboardId() const;
    // Read from the preferences on first use (0 when absent). Kept as decimal text so all 64 bits
    // survive; an integer written by an older version is read as it was.
    std::int64_t localScore();
    void SetLocalScore(std::int64_t score);
    std::int64_t LoadLocalScoreFromDisk();
    // The larger of the local and the remote score.
    std::int64_t score() { return std::max(localScore(), remoteScore); }

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("localIdentifier", localIdentifier);
        visitor.Field("appleIdentifier", appleIdentifier);
        visitor.Field("googleIdentifier", googleIdentifier);
        visitor.Field("steamIdentifier", steamIdentifier);
    }
};

struct VantryAchievement {
    std::string localIdentifier;
    std::string appleIdentifier;
    std::string googleIdentifier;
    std::string steamIdentifier;

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("localIdentifier", localIdentifier);
        visitor.Field("appleIdentifier", appleIdentifier);
        visitor.Field("googleIdentifier", googleIdentifier);
        visitor.Field("steamIdentifier", steamIdentifier);
    }
};

} // namespace Vantry
