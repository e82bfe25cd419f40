/*
 * Carries out VantrySocial's requests on the current engine::GamesPlatform. While signed out,
 * score reports and achievement unlocks are dropped, rank and entry queries answer -1, and the
 * calls that show a screen try to sign in first. VantrySocialGooglePlay adds a stored preference
 * that decides whether Initialize signs in by itself. Sign-in results announced by VantrySocial, a
 * sign-out and a return from pause keep that preference up to date.
 */
#include "services/social/VantrySocialBaseImplementation.h"

#include "engine/core/Log.h"
#include "engine/platform/GamesPlatform.h"
#include "engine/platform/Platform.h"
#include "services/social/VantrySocial.h"

namespace Vantry {

namespace {

engine::GamesPlatform& Games() { return engine::GamesPlatform::Current(); }

} // namespace

void VantrySocialBaseImplementation::Authenticate(std::function<void(bool)> callback) { Games().Authenticate(std::move(callback)); }

bool VantrySocialBaseImplementation::IsSignedIn() { return Games().IsSignedIn(); }

// While signed out the score is not queued and the callback is not run. VantrySocial reports its
// best scores again after the next sign-in made through it.
void VantrySocialBaseImplementation::ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> callback)
{
    if (IsSignedIn())
        Games().ReportScore(score, id, std::move(callback));
}

// Expects the local id, unlike ReportScore, which gets the store's. The callback is called without
// a test on each path, so it must not be empty.
void VantrySocialBaseImplementation::GetGlobalLeaderboardRank(const std::string& localId, std::function<void(int)> callback)
{
    if (!IsSignedIn()) {
        callback(-1);
        return;
    }
    Games().LoadScores(VantrySocial::Instance().GetStoreSpecificLeaderboardID(localId),
        [callback](const engine::GamesPlatform::LeaderboardLoad& load) { callback(load.success ? load.userRank : -1); });
}

void VantrySocialBaseImplementation::GetNumEntriesInLeaderboard(const std::string& localId, std::function<void(int)> callback)
{
    if (!IsSignedIn()) {
        callback(-1);
        return;
    }
    Games().LoadScores(VantrySocial::Instance().GetStoreSpecificLeaderboardID(localId),
        [callback](const engine::GamesPlatform::LeaderboardLoad& load) { callback(load.success ? load.entryCount : -1); });
}

void VantrySocialBaseImplementation::UnlockAchievement(const std::string& id, std::function<void(bool)> callback)
{
    if (IsSignedIn())
        Games().ReportProgress(id, 100, std::move(callback));
}

void VantrySocialBaseImplementation::ShowLeaderboards()
{
    if (IsSignedIn()) {
        Games().ShowLeaderboards();
        return;
    }
    // The screen is opened from the sign-in answer, and a refusal shows nothing. This Authenticate
    // goes straight to the platform, so it does not raise VantrySocial's authentication event.
    Authenticate([](bool signedIn) {
        if (signedIn)
            Games().ShowLeaderboards();
    });
}

void VantrySocialBaseImplementation::ShowAchievements()
{
    if (IsSignedIn()) {
        Games().ShowAchievements();
        return;
    }
    Authenticate([](bool signedIn) {
        if (signedIn)
            Games().ShowAchievements();
    });
}

void VantrySocialBaseImplementation::LoadLeaderboardScore(const std::string& id, std::function<void(std::int64_t)> callback)
{
    Games().LoadScores(id, [id, callback](const engine::GamesPlatform::LeaderboardLoad& load) {
        engine::Log::Info("[VantrySocial] loaded leaderboard " + id + " . success: " + (load.success ? "True" : "False")
            + " local user score: " + std::to_string(load.userScore));
        // A load that succeeds without a score for the user also gives -1, not 0, so VantrySocial
        // can tell "none" from a real zero.
        callback(load.success && load.hasUserScore ? load.userScore : -1);
    });
}

// An absent key counts as 0, so a first run signs in automatically.
bool VantrySocialGooglePlay::ShouldAutoSignIn() { return engine::Platform::Prefs().GetInt(m_ignoreGoogleAutoSignInKey).value_or(0) == 0; }

void VantrySocialGooglePlay::EnableAutoSignIn() { engine::Platform::Prefs().SetInt(m_ignoreGoogleAutoSignInKey, 0); }

void VantrySocialGooglePlay::DisableAutoSignIn() { engine::Platform::Prefs().SetInt(m_ignoreGoogleAutoSignInKey, 1); }

void VantrySocialGooglePlay::AuthCallbackChangeAutoSignIn(bool signedIn)
{
    m_WasAuthenticated = signedIn;
    if (signedIn)
        EnableAutoSignIn();
    else
        DisableAutoSignIn();
}

void VantrySocialGooglePlay::Initialize()
{
    if (m_IsInitialized)
        return;
    m_IsInitialized = true;
    // The result is handled here as well as by the subscription below: an answer arriving within
    // this call would raise the event before the handler is attached.
    if (ShouldAutoSignIn())
        VantrySocial::Instance().Authenticate([this](bool signedIn) { AuthCallbackChangeAutoSignIn(signedIn); });
    // Once, however often this runs: every sign-in result keeps the key in line.
    static engine::RunLocal<bool> subscribed { false };
    if (!*subscribed) {
        *subscribed = true;
        // The handler captures no object and looks up the implementation when the event is raised,
        // so it serves whichever one is then current. With none, or one of another type, the cast
        // gives null and nothing happens.
        VantrySocial::OnAuthenticationChanged() += [](bool signedIn) {
            if (auto* self = dynamic_cast<VantrySocialGooglePlay*>(VantrySocial::Instance().Implementation()))
                self->AuthCallbackChangeAutoSignIn(signedIn);
        };
    }
}

// Turning the preference off keeps the next start from signing the player in again. The result
// true makes VantrySocial announce the sign-out.
bool VantrySocialGooglePlay::SignOut()
{
    DisableAutoSignIn();
    engine::GamesPlatform::Current().SignOut();
    return true;
}

void VantrySocialGooglePlay::ShowLeaderboard(const std::string& leaderboardID)
{
    if (IsSignedIn()) {
        engine::GamesPlatform::Current().ShowLeaderboard(leaderboardID);
        return;
    }
    Authenticate([leaderboardID](bool signedIn) {
        if (signedIn)
            engine::GamesPlatform::Current().ShowLeaderboard(leaderboardID);
    });
}

void VantrySocialGooglePlay::ImplementationPauseChanged(bool isPaused)
{
    // Catches a change made while the game was paused. If the preference says on but the player is
    // now signed out, the key becomes 1; the reverse sets it to 0.
    if (!isPaused && ShouldAutoSignIn() != IsSignedIn())
        AuthCallbackChangeAutoSignIn(IsSignedIn());
}

} // namespace Vantry
