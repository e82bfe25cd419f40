#pragma once

#include "engine/core/Event.h"
#include "services/social/VantryLeaderboard.h"
#include "services/social/VantrySocialBaseImplementation.h"
#include "services/vantry/VantrySingleton.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vantry {

// The authored identifier asset: the game's leaderboards and achievements.
struct VantrySocialIdentifiers {
    static constexpr const char* RESOURCE = "Vantry/VantrySocialIdentifiers";
    std::vector<VantryLeaderboard> leaderboards;
    std::vector<VantryAchievement> achievements;

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("leaderboards", leaderboards);
        visitor.Field("achievements", achievements);
    }
    // Nothing when the resource is missing or unreadable.
    static std::optional<VantrySocialIdentifiers> Load();
};

// The publisher SDK's wrapper over the games service: maps the game's leaderboard and achievement
// ids to the store's, keeps a local best per leaderboard and merges it with the service's.
class VantrySocial final : public VantrySingleton<VantrySocial> {
public:
    static constexpr const char* TypeName = "VantrySocial";
    static constexpr const char* FullTypeName = "Vantry.VantrySocial";

    static engine::Event<VantryLeaderboard&>& OnLeaderboardUpdated();
    static engine::Event<bool>& OnAuthenticationChanged();

    // The identifier asset; tests put theirs in before the wrapper is made.
    static inline engine::RunLocal<std::optional<VantrySocialIdentifiers>> IdentifiersOverride;

    bool IsSignedIn();
    void Authenticate(std::function<void(bool)> callback = {});
    void SignOut();
    void ReportScore(std::int64_t score, const std::string& leaderboardIdentifier, std::function<void(bool)> callback = {});
    std::string GetStoreSpecificLeaderboardID(const std::string& localId);
    void GetPlayerHighScore(const std::string& leaderboardIdentifier, std::function<void(std::int64_t)> callback);
    void GetGlobalLeaderboardRank(const std::string& leaderboardIdentifier, std::function<void(int)> callback);
    void GetNumEntriesInLeaderboard(const std::string& leaderboardIdentifier, std::function<void(int)> callback);
    void UnlockAchievement(const std::string& achievementIdentifier, std::function<void(bool)> callback = {});
    std::string GetStoreSpecificAchievementID(const std::string& localId);
    void ShowAchievements();
    void ShowLeaderboards();
    void ShowLeaderboard(const std::string& localID);
    VantryLeaderboard* GetLeaderboardWithLocalId(const std::string& localId);
    VantryAchievement* GetAchievementWithLocalId(const std::string& localId);

    std::vector<VantryLeaderboard>& Leaderboards() { return socialIdentifiers->leaderboards; }
    VantrySocialBaseImplementation* Implementation() const { return m_impl.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void CallStaticAuthListeners(bool signedIn);
    void LoadRemoteLeaderboardScores();

    std::unique_ptr<VantrySocialBaseImplementation> m_impl;
    std::optional<VantrySocialIdentifiers> socialIdentifiers;
};

} // namespace Vantry
