#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A games service as the publisher's social wrapper uses it: the local user's sign-in, scores,
// achievements and the standard screens. Answers arrive on the frame loop.
class GamesPlatform {
public:
    struct LeaderboardLoad {
        bool success = false;
        bool hasUserScore = false;
        std::int64_t userScore = 0;
        int userRank = -1;
        int entryCount = 0;
    };

    virtual ~GamesPlatform() = default;
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual bool IsSignedIn() = 0;
    virtual void SignOut() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardId, std::function<void(const LeaderboardLoad&)> callback) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ShowAchievements() = 0;

    // The current run's service: none on a desktop (sign-in is refused) unless replaced.
    static GamesPlatform& Current();
    static void Use(std::unique_ptr<GamesPlatform> platform);
};

// No games service: sign-in is refused at once, loads fail, the screens do not open.
class NullGamesPlatform final : public GamesPlatform {
public:
    void Authenticate(std::function<void(bool)> callback) override
    {
        if (callback)
            callback(false);
    }
    bool IsSignedIn() override { return false; }
    void SignOut() override { }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) override
    {
        if (callback)
            callback(false);
    }
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override
    {
        if (callback)
            callback(false);
    }
    void LoadScores(const std::string&, std::function<void(const LeaderboardLoad&)> callback) override
    {
        if (callback)
            callback({});
    }
    void ShowLeaderboards() override { }
    void ShowLeaderboard(const std::string&) override { }
    void ShowAchievements() override { }
};

} // namespace engine
