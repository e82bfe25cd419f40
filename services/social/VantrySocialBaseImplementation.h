#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Vantry {

// The games-service work behind VantrySocial, over the engine's games platform; replaceable.
class VantrySocialBaseImplementation {
public:
    virtual ~VantrySocialBaseImplementation() = default;

    virtual void Initialize() { }
    virtual bool SignOut() { return false; }
    virtual void Authenticate(std::function<void(bool)> callback);
    virtual bool IsSignedIn();
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardIdentifier, std::function<void(bool)> callback);
    // -1 when not signed in or the load failed; answered exactly once.
    virtual void GetGlobalLeaderboardRank(const std::string& leaderboardIdentifier, std::function<void(int)> callback);
    virtual void GetNumEntriesInLeaderboard(const std::string& leaderboardIdentifier, std::function<void(int)> callback);
    virtual void UnlockAchievement(const std::string& achievementIdentifier, std::function<void(bool)> callback);
    virtual void ShowLeaderboards();
    virtual void ShowLeaderboard(const std::string&) { }
    virtual void ShowAchievements();
    // The local user's score, or -1 when the load gave none.
    virtual void LoadLeaderboardScore(const std::string& leaderboardIdentifier, std::function<void(std::int64_t)> callback);

    virtual void ImplementationCreated() { }
    virtual void ImplementationEnabled() { }
    virtual void ImplementationFirstFrame() { }
    virtual void ImplementationFrame() { }
    virtual void ImplementationFocusChanged(bool) { }
    virtual void ImplementationPauseChanged(bool) { }
    virtual void ImplementationDisabled() { }
    virtual void ImplementationDestroyed() { }
};

// The platform's games service with automatic sign-in that follows the player's last answer
// (preferences key "Vantry.SocialManager.ignoreGoogleAutoSignInKey": 1 off, 0 or absent on).
class VantrySocialGooglePlay final : public VantrySocialBaseImplementation {
public:
    static constexpr const char* m_ignoreGoogleAutoSignInKey = "Vantry.SocialManager.ignoreGoogleAutoSignInKey";

    void Initialize() override;
    bool SignOut() override;
    void ShowLeaderboard(const std::string& leaderboardID) override;
    void ImplementationPauseChanged(bool isPaused) override;

    static bool ShouldAutoSignIn();
    static void EnableAutoSignIn();
    static void DisableAutoSignIn();
    void AuthCallbackChangeAutoSignIn(bool signedIn);

private:
    bool m_IsInitialized = false;
    bool m_WasAuthenticated = false;
};

} // namespace Vantry
