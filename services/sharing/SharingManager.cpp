/*
 * Keeps the state of at most one share at a time. BeginShare clears that state, numbers the share
 * and starts a routine that opens the share sheet; CompleteShare later compares the clock with the
 * stored start, books a share that counts and answers the callback. The first manager to register
 * also installs itself as the PhotoShareService, so callers can work through that interface.
 */
#include "services/sharing/SharingManager.h"

#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/input/ShareSheet.h"
#include "services/analytics/GameAnalyticsManager.h"

namespace {

engine::Ref<SharingManager>& Registered()
{
    static engine::RunLocal<engine::Ref<SharingManager>> instance;
    return *instance;
}

} // namespace

SharingManager* SharingManager::Instance() { return Registered().Get(); }

void SharingManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // While one manager is registered, a later one takes over neither the instance nor the photo
    // service.
    if (!Registered()) {
        Registered() = engine::Ref<SharingManager>(*this);
        PhotoShareService::Install(this);
    }
}

void SharingManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // A manager that was not the registered one must leave the registration of the other in place.
    if (Registered().Get() == this)
        Registered() = nullptr;
    PhotoShareService::Remove(this);
}

// The start time at its maximum makes the elapsed-time test in CompleteShare fail as long as no
// sheet was opened. Id 0 belongs to no share, because BeginShare increments the counter before
// using it and so starts at 1.
void SharingManager::ResetShareState()
{
    _currentShareCallback = {};
    _currentShareIsReadyToComplete = false;
    _currentSharePhotoKept = true;
    _currentShareStartTime = std::numeric_limits<double>::max();
    _currentShareReward = Reward::None;
    _currentShareId = 0;
}

std::uint64_t SharingManager::BeginShare(const std::string& message, const engine::Texture*, const std::filesystem::path& texturePath,
    Reward reward, ShareCallbackHandler callback)
{
    // A new share replaces one in progress without answering it.
    if (_shareRoutine)
        StopRoutine(_shareRoutine);
    ResetShareState();
    _currentShareId = ++_lastShareId;
    // The values go in as parameters, not as lambda captures: the closure is a temporary that ends
    // with this statement, while the coroutine frame keeps its parameters across the wait.
    _shareRoutine = StartRoutine([](SharingManager* self, std::string text, std::filesystem::path file, Reward kind,
                                     ShareCallbackHandler answer) -> engine::Routine {
        self->_currentShareCallback = std::move(answer);
        self->_currentShareReward = kind;
        self->_currentShareStartTime = engine::Time::RealTimeSinceStart();
        engine::input::ShareSheet& sheet = engine::input::ShareSheet::Current();
        sheet.Share(file, SHARE_SUBJECT, text);
        self->_currentSharePhotoKept = sheet.LastFileKept();
        co_await engine::WaitFrame {};
        self->_currentShareIsReadyToComplete = true;
    }(this, message, texturePath, reward, std::move(callback)));
    return _currentShareId;
}

bool SharingManager::CompleteShare(std::uint64_t shareId)
{
    // After a reset the current id is 0, so without the first test a 0 would match an idle
    // manager.
    if (shareId == 0 || shareId != _currentShareId)
        return false;
    CompleteShare();
    return true;
}

void SharingManager::CompleteShare()
{
    // The share's cooldown and count, and the reward its callback grants, in one write.
    PlayerData::SaveBatch share;
    // The comparison is strict: for a sheet opened at 100 s, completing at 105 s does not count
    // and at 105.1 s it does.
    bool success = engine::Time::RealTimeSinceStart() > _currentShareStartTime + SHARE_MIN_SECONDS;
    if (success && _currentShareReward != Reward::None && !PlayerData::Data().IsRewardShareReady()) {
        engine::Log::Info("[SharingManager] The share reward was taken since this share began; no reward");
        success = false;
    }
    if (success) {
        GameAnalyticsManager* analytics = GameAnalyticsManager::Registered();
        if (_currentShareReward != Reward::None) {
            PlayerData::Data().RegisterShareRewarded();
            if (analytics)
                analytics->PhotoSharedForReward(_currentShareReward);
        } else if (analytics) {
            analytics->PhotoSharedForNothing();
        }
        GoalManager::IncrementGoal(GoalType::Social_Photos_Shared);
    }
    // The callback is moved out and the state cleared before the call, so a callback that begins
    // another share does not have that share's state wiped afterwards.
    ShareCallbackHandler callback = std::move(_currentShareCallback);
    ResetShareState();
    if (callback && callback.IsOwnerAlive())
        callback(success);
}
