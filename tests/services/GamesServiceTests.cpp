/*
 * Tests the leaderboard wrapper against a fake games platform that the test steers by hand. The
 * fixture installs the fake and three leaderboard identifiers before a test first calls
 * VantrySocial::Instance, because that call already signs in and asks for scores. The fake answers
 * a sign-in at once but keeps the callback of each score request, so the test chooses the order,
 * the scores and the failures. Results are read from the leaderboards, the events and the stored
 * preferences.
 */
#include "ServicesTestEnvironment.h"
#include "engine/core/Log.h"
#include "engine/platform/GamesPlatform.h"
#include "engine/platform/Platform.h"
#include "services/social/VantrySocial.h"

namespace {

using Vantry::VantryLeaderboard;
using Vantry::VantrySocial;
using Vantry::VantrySocialGooglePlay;

// A games service for tests: sign-in answers as told, loads answer later (when the test says so).
class FakeGamesPlatform final : public engine::GamesPlatform {
public:
    bool acceptSignIn = true;
    bool signedIn = false;
    std::vector<std::pair<std::string, std::int64_t>> reported;
    // Requests in the order they were made. Entries are not removed when answered, so back() is
    // the newest request.
    std::vector<std::pair<std::string, std::function<void(const LeaderboardLoad&)>>> loads;

    void Authenticate(std::function<void(bool)> callback) override
    {
        // The state changes before the callback runs, so code inside the callback that asks
        // IsSignedIn gets the new value.
        signedIn = acceptSignIn;
        callback(signedIn);
    }
    bool IsSignedIn() override { return signedIn; }
    void SignOut() override { signedIn = false; }
    void ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> callback) override
    {
        // Stored as id and then score, the reverse of the parameters. The callback may be empty
        // here, unlike the one given to Authenticate, which is called unchecked.
        reported.emplace_back(id, score);
        if (callback)
            callback(true);
    }
    // Does not call its callback, so nothing in a test may wait for a progress report.
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override { }
    void LoadScores(const std::string& id, std::function<void(const LeaderboardLoad&)> callback) override
    {
        loads.emplace_back(id, callback);
    }
    void ShowLeaderboards() override { }
    void ShowLeaderboard(const std::string&) override { }
    void ShowAchievements() override { }
};

class GamesServiceTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto games = std::make_unique<FakeGamesPlatform>();
        _games = games.get();
        engine::GamesPlatform::Use(std::move(games));
        Vantry::VantrySocialIdentifiers identifiers;
        // The store id differs from the local one, "store.best" for "best", so a test can tell
        // which of the two reached the platform.
        for (const char* id : { "best", "fastest", "longest" })
            identifiers.leaderboards.push_back({ .localIdentifier = id, .googleIdentifier = std::string("store.") + id });
        *VantrySocial::IdentifiersOverride = identifiers;
    }
    static engine::GamesPlatform::LeaderboardLoad Score(std::int64_t score)
    {
        // Only the score varies; the rank is 3 in every successful load. A default LeaderboardLoad
        // serves as the answer without a score.
        return { .success = true, .hasUserScore = true, .userScore = score, .userRank = 3, .entryCount = 9 };
    }

    FakeGamesPlatform* _games = nullptr;
};

TEST_F(GamesServiceTest, LocalBestsKeepSixtyFourBitsAndReadOldIntegers)
{
    VantryLeaderboard board { .localIdentifier = "best" };
    EXPECT_EQ(board.GetLocalLeaderboardId(), "Vantry.VantrySocial.LocalLeaderboards.best");
    EXPECT_EQ(board.localScore(), 0);
    // Six thousand million exceeds 4,294,967,295, the largest unsigned 32-bit value, so any
    // narrowing on the way would show. The second object with the same id proves that the score
    // comes from storage and not from the first object.
    board.SetLocalScore(6'000'000'000);
    VantryLeaderboard again { .localIdentifier = "best" };
    EXPECT_EQ(again.localScore(), 6'000'000'000);
    // Writes a plain integer under the same key prefix, the older form that localScore must still
    // read.
    engine::Platform::Prefs().SetInt("Vantry.VantrySocial.LocalLeaderboards.old", 120);
    VantryLeaderboard old { .localIdentifier = "old" };
    EXPECT_EQ(old.localScore(), 120);
}

TEST_F(GamesServiceTest, SignInMergesEachRemoteScoreIntoItsOwnLeaderboard)
{
    // Stored through temporary objects before the first call to Instance, so the sign-in finds
    // these scores as local bests.
    VantryLeaderboard { .localIdentifier = "best" }.SetLocalScore(120);
    VantryLeaderboard { .localIdentifier = "fastest" }.SetLocalScore(120);
    std::vector<std::string> updates;
    VantrySocial::OnLeaderboardUpdated() += [&updates](VantryLeaderboard& board) { updates.push_back(board.localIdentifier); };
    VantrySocial& social = VantrySocial::Instance();
    // First run: the key is absent, so it signs in at once and loads each board.
    ASSERT_TRUE(social.IsSignedIn());
    EXPECT_EQ(engine::Platform::Prefs().GetInt(VantrySocialGooglePlay::m_ignoreGoogleAutoSignInKey), 0);
    ASSERT_EQ(_games->loads.size(), 3u);
    EXPECT_EQ(_games->reported[0], (std::pair<std::string, std::int64_t> { "store.best", 120 }));
    // Drops the updates raised during the sign-in, so that the list below holds only those caused
    // by the remote scores.
    updates.clear();
    // Answers arrive after the loop, out of order.
    _games->loads[2].second({});
    // The higher score wins: "fastest" rises from 120 to 150 and raises an update, while "best"
    // keeps its 120 against a remote 80 and raises none. "longest" got the empty answer and stays
    // marked as not loaded.
    _games->loads[1].second(Score(150));
    _games->loads[0].second(Score(80));
    EXPECT_EQ(updates, std::vector<std::string> { "fastest" });
    EXPECT_EQ(social.GetLeaderboardWithLocalId("best")->score(), 120);
    EXPECT_EQ(social.GetLeaderboardWithLocalId("fastest")->score(), 150);
    EXPECT_FALSE(social.GetLeaderboardWithLocalId("longest")->hasLoadedRemoteScore);
    EXPECT_EQ(social.GetLeaderboardWithLocalId("unknown"), nullptr);
    EXPECT_EQ(social.GetStoreSpecificLeaderboardID("unknown"), "");
}

TEST_F(GamesServiceTest, ARefusedSignInTurnsAutomaticSignInOffAndSigningOutNotifies)
{
    _games->acceptSignIn = false;
    VantrySocial& social = VantrySocial::Instance();
    EXPECT_FALSE(social.IsSignedIn());
    EXPECT_EQ(engine::Platform::Prefs().GetInt(VantrySocialGooglePlay::m_ignoreGoogleAutoSignInKey), 1);
    std::vector<int> ranks;
    // Without a sign-in the rank is answered at once with -1, and no load is needed.
    social.GetGlobalLeaderboardRank("best", [&ranks](int rank) { ranks.push_back(rank); });
    EXPECT_EQ(ranks, std::vector<int> { -1 });

    _games->acceptSignIn = true;
    // An explicit sign-in works although the automatic one is turned off, and its success turns
    // the automatic one on again.
    social.Authenticate();
    EXPECT_EQ(engine::Platform::Prefs().GetInt(VantrySocialGooglePlay::m_ignoreGoogleAutoSignInKey), 0);
    social.GetGlobalLeaderboardRank("best", [&ranks](int rank) { ranks.push_back(rank); });
    // The request just made is the last in the list. Its answer carries rank 3, which follows the
    // earlier -1.
    _games->loads.back().second(Score(10));
    EXPECT_EQ(ranks, (std::vector<int> { -1, 3 }));

    std::vector<bool> changes;
    // Subscribed only after the sign-in, so the list holds nothing but the change made by signing
    // out.
    VantrySocial::OnAuthenticationChanged() += [&changes](bool signedIn) { changes.push_back(signedIn); };
    social.SignOut();
    EXPECT_EQ(changes, std::vector<bool> { false });
    EXPECT_EQ(engine::Platform::Prefs().GetInt(VantrySocialGooglePlay::m_ignoreGoogleAutoSignInKey), 1);
}

TEST_F(GamesServiceTest, WithoutItsIdentifiersTheWrapperHasNoImplementation)
{
    *VantrySocial::IdentifiersOverride = std::nullopt;
    // The override is cleared above and the assets now point at a folder without the identifiers,
    // so neither source has any. Both must happen before Instance is called; IsSignedIn must still
    // be callable without an implementation.
    TestRun::Current().UseAssets(TestRun::Current().dataFolder());
    VantrySocial& social = VantrySocial::Instance();
    EXPECT_EQ(social.Implementation(), nullptr);
    EXPECT_FALSE(social.IsSignedIn());
}

} // namespace
