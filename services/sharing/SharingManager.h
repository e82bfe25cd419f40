#pragma once

#include "engine/core/Event.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {
class Texture;
}

// Hands a photo to the system's share sheet and decides afterwards whether the share counts: more
// than 5 s of real time between opening the sheet and the camera app's completion. A counted share
// that carries a reward starts the 6-hour cooldown (in the save), sends its analytics event and
// counts the sharing goal; the camera app pays the reward on the callback.
class SharingManager final : public AbstractBehaviour {
public:
    enum class Reward : std::int32_t { None = 0, Gift = 1, Stars = 2 };
    // Whether the share counted; one bound to an object (Handler::Bound) is dropped with it.
    using ShareCallbackHandler = engine::Handler<bool>;

    static constexpr double SHARE_MIN_SECONDS = 5;
    static constexpr const char* SHARE_SUBJECT = "Zof Zof!";

    static SharingManager* Instance();

    // `texture` is carried along; the share uses the file.
    void BeginShare(const std::string& message, const engine::Texture* texture, const std::filesystem::path& texturePath, Reward reward,
        ShareCallbackHandler callback);
    void CompleteShare();
    void ResetShareState();
    bool IsReadyToComplete() const { return _currentShareIsReadyToComplete; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    ShareCallbackHandler _currentShareCallback;
    bool _currentShareIsReadyToComplete = false;
    double _currentShareStartTime = std::numeric_limits<double>::max();
    Reward _currentShareReward = Reward::None;
    engine::RoutineHandle _shareRoutine;
};

constexpr auto EnumEntries(SharingManager::Reward)
{
    using enum SharingManager::Reward;
    return std::to_array<EnumEntry<SharingManager::Reward>>({ { None, "None" }, { Gift, "Gift" }, { Stars, "Stars" } });
}
