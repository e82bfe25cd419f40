/*
 * Loads the game's leaderboard and achievement ids, then forwards lifecycle events and service
 * requests to the implementation in m_impl. Awake builds that implementation only when the ids
 * were found; without it the forwarded requests do nothing and their callbacks are not run. A
 * sign-in answer goes to the caller first and then to the static authentication event. If it is
 * positive, a score exchange follows: for each leaderboard the remote score is requested and the
 * best known score reported. Changed scores reach listeners through the other static event.
 */
#include "services/social/VantrySocial.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Vantry {

namespace {

// Held apart from the VantrySocial object, so listeners can subscribe before one exists and are
// not lost with it.
struct Events {
    engine::Event<VantryLeaderboard&> leaderboardUpdated;
    engine::Event<bool> authenticationChanged;
};

Events& Current()
{
    static engine::RunLocal<Events> events;
    return *events;
}

} // namespace

// A missing key is tolerated and gives an empty string or an empty list. Malformed text, an entry
// that is no object or an identifier that is no string throws, and the whole result is then
// discarded, entries already read included.
std::optional<VantrySocialIdentifiers> VantrySocialIdentifiers::Load()
{
    std::optional<std::string> text = engine::Resources::LoadText(RESOURCE);
    if (!text)
        return std::nullopt;
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        VantrySocialIdentifiers identifiers;
        // The second parameter is generic because leaderboards and achievements share these four
        // field names but no base type.
        auto read = [](const nlohmann::json& entry, auto& into) {
            into.localIdentifier = entry.value("localIdentifier", "");
            into.appleIdentifier = entry.value("appleIdentifier", "");
            into.googleIdentifier = entry.value("googleIdentifier", "");
            into.steamIdentifier = entry.value("steamIdentifier", "");
        };
        for (const auto& entry : json.value("leaderboards", nlohmann::json::array()))
            read(entry, identifiers.leaderboards.emplace_back());
        for (const auto& entry : json.value("achievements", nlohmann::json::array()))
            read(entry, identifiers.achievements.emplace_back());
        return identifiers;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

engine::Event<VantryLeaderboard&>& VantrySocial::OnLeaderboardUpdated() { return Current().leaderboardUpdated; }
engine::Event<bool>& VantrySocial::OnAuthenticationChanged() { return Current().authenticationChanged; }

void VantrySocial::Awake()
{
    VantrySingleton::Awake();
    // A rejected instance stops here without an implementation, so its later lifecycle calls do
    // nothing.
    if (!IsValidSingleton())
        return;
    socialIdentifiers = *IdentifiersOverride ? *IdentifiersOverride : VantrySocialIdentifiers::Load();
    if (!socialIdentifiers) {
        engine::Log::Error("[VantrySocial] ERROR! Could not locate social identifiers.");
        return;
    }
    // m_impl has to be set before Initialize runs: the Google Play implementation signs in through
    // VantrySocial::Authenticate, which returns at once while m_impl is empty.
    m_impl = std::make_unique<VantrySocialGooglePlay>();
    // Listeners get the saved scores before sign-in can bring remote ones, with one event per
    // leaderboard even where the score is 0.
    for (VantryLeaderboard& leaderboard : socialIdentifiers->leaderboards) {
        leaderboard.LoadLocalScoreFromDisk();
        OnLeaderboardUpdated().Raise(leaderboard);
    }
    m_impl->Initialize();
    m_impl->ImplementationCreated();
}

void VantrySocial::OnEnable()
{
    if (m_impl)
        m_impl->ImplementationEnabled();
}
void VantrySocial::Start()
{
    if (m_impl)
        m_impl->ImplementationFirstFrame();
}
void VantrySocial::Update()
{
    if (m_impl)
        m_impl->ImplementationFrame();
}
void VantrySocial::OnDestroy()
{
    if (m_impl)
        m_impl->ImplementationDestroyed();
}
void VantrySocial::OnApplicationFocus(bool hasFocus)
{
    if (m_impl)
        m_impl->ImplementationFocusChanged(hasFocus);
}
void VantrySocial::OnApplicationPause(bool paused)
{
    if (m_impl)
        m_impl->ImplementationPauseChanged(paused);
}

bool VantrySocial::IsSignedIn() { return m_impl && m_impl->IsSignedIn(); }

void VantrySocial::Authenticate(std::function<void(bool)> callback)
{
    if (!m_impl)
        return;
    // The answer may come after this object is gone. The caller's callback still runs then; only
    // the listeners and the score exchange need the object.
    engine::Ref<VantrySocial> self(*this);
    m_impl->Authenticate([self, callback](bool signedIn) {
        if (callback)
            callback(signedIn);
        if (self)
            self->CallStaticAuthListeners(signedIn);
    });
}

void VantrySocial::SignOut()
{
    // The base implementation's SignOut returns false, in which case nobody is told of a change.
    if (m_impl && m_impl->SignOut())
        CallStaticAuthListeners(false);
}

void VantrySocial::CallStaticAuthListeners(bool signedIn)
{
    // Listeners hear of the sign-in before the remote scores are requested, so the authentication
    // event comes ahead of the score updates this sign-in causes.
    OnAuthenticationChanged().Raise(signedIn);
    if (signedIn)
        LoadRemoteLeaderboardScores();
}

// Uses m_impl and socialIdentifiers unchecked. That holds because it is reached only from a
// positive answer to Authenticate, which needs m_impl, and m_impl is made only after the
// identifiers were loaded.
void VantrySocial::LoadRemoteLeaderboardScores()
{
    for (std::size_t i = 0; i < socialIdentifiers->leaderboards.size(); ++i) {
        VantryLeaderboard& leaderboard = socialIdentifiers->leaderboards[i];
        engine::Ref<VantrySocial> self(*this);
        // Bound to the leaderboard by its place, so a late answer updates its own.
        m_impl->LoadLeaderboardScore(leaderboard.googleIdentifier, [self, i](std::int64_t score) {
            if (!self || i >= self->socialIdentifiers->leaderboards.size())
                return;
            VantryLeaderboard& board = self->socialIdentifiers->leaderboards[i];
            // The implementation answers -1 for "no score". The remote score known so far is then
            // kept and only the flag is cleared.
            board.hasLoadedRemoteScore = score != -1;
            if (score == -1)
                return;
            // The event follows the merged score, not the remote one. With a local best of 500 and
            // no remote score yet, an answer of 300 leaves 500 and raises nothing, while 800
            // raises the event.
            std::int64_t before = board.score();
            board.remoteScore = score;
            if (board.score() != before)
                OnLeaderboardUpdated().Raise(board);
        });
        // Sends the larger of the local score and the remote score known at this moment; the
        // request above may still be unanswered. This also delivers a best that was reached while
        // signed out.
        ReportScore(leaderboard.score(), leaderboard.localIdentifier);
    }
}

// Takes the local id and translates it here, so the implementation receives the store's id.
void VantrySocial::ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> callback)
{
    if (m_impl)
        m_impl->ReportScore(score, GetStoreSpecificLeaderboardID(id), std::move(callback));
}

// An unknown id is logged by the lookup and gives an empty string.
std::string VantrySocial::GetStoreSpecificLeaderboardID(const std::string& localId)
{
    VantryLeaderboard* leaderboard = GetLeaderboardWithLocalId(localId);
    return leaderboard ? leaderboard->googleIdentifier : std::string();
}

std::string VantrySocial::GetStoreSpecificAchievementID(const std::string& localId)
{
    VantryAchievement* achievement = GetAchievementWithLocalId(localId);
    return achievement ? achievement->googleIdentifier : std::string();
}

void VantrySocial::GetPlayerHighScore(const std::string& id, std::function<void(std::int64_t)> callback)
{
    if (m_impl)
        m_impl->LoadLeaderboardScore(id, std::move(callback));
}

void VantrySocial::GetGlobalLeaderboardRank(const std::string& id, std::function<void(int)> callback)
{
    // The id is passed on untranslated, because the base implementation turns the local id into
    // the store's itself. Translating here as well would make its lookup fail.
    if (m_impl)
        m_impl->GetGlobalLeaderboardRank(id, std::move(callback));
}

void VantrySocial::GetNumEntriesInLeaderboard(const std::string& id, std::function<void(int)> callback)
{
    if (m_impl)
        m_impl->GetNumEntriesInLeaderboard(id, std::move(callback));
}

void VantrySocial::UnlockAchievement(const std::string& id, std::function<void(bool)> callback)
{
    if (m_impl)
        m_impl->UnlockAchievement(GetStoreSpecificAchievementID(id), std::move(callback));
}

void VantrySocial::ShowAchievements()
{
    if (m_impl)
        m_impl->ShowAchievements();
}

void VantrySocial::ShowLeaderboards()
{
    if (m_impl)
        m_impl->ShowLeaderboards();
}

void VantrySocial::ShowLeaderboard(const std::string& localID)
{
    if (m_impl)
        m_impl->ShowLeaderboard(localID);
}

// The first exact match wins. The pointer refers into the vector, so it must not be kept across a
// change to the list; it is null when the ids were not loaded or none matches.
VantryLeaderboard* VantrySocial::GetLeaderboardWithLocalId(const std::string& localId)
{
    if (socialIdentifiers)
        for (VantryLeaderboard& leaderboard : socialIdentifiers->leaderboards)
            if (leaderboard.localIdentifier == localId)
                return &leaderboard;
    engine::Log::Error("[VantrySocial] No leaderboard found with localId: " + localId);
    return nullptr;
}

VantryAchievement* VantrySocial::GetAchievementWithLocalId(const std::string& localId)
{
    if (socialIdentifiers)
        for (VantryAchievement& achievement : socialIdentifiers->achievements)
            if (achievement.localIdentifier == localId)
                return &achievement;
    engine::Log::Error("[VantrySocial] No achievement found with localId: " + localId);
    return nullptr;
}

} // namespace Vantry
