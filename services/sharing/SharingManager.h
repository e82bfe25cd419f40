#pragma once

#include "phone/apps/camera/PhotoShareService.h"

#include "engine/core/Event.h"
#include "engine/render/Forward.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

// Hands a photo to the system's share sheet and decides afterwards whether the share counts: more
// than 5 s of real time between opening the sheet and the camera app's completion. A counted share
// that carries a reward starts the 6-hour cooldown (in the save), sends its analytics event and
// counts the sharing goal; the camera app pays the reward on the callback.
class SharingManager final : public AbstractBehaviour, public PhotoShareService {
public:
    using Reward = ShareReward;
    // Whether the share counted; one bound to an object (Handler::Bound) is dropped with it.
    using ShareCallbackHandler = PhotoShareService::ShareCallbackHandler;

    static constexpr double SHARE_MIN_SECONDS = 5;
    static constexpr const char* SHARE_SUBJECT = "Zof Zof!";

    static SharingManager* Instance();

    // `texture` is carried along; the share uses the file. Returns the share's number, which its
    // completion names.
    std::uint64_t BeginShare(const std::string& message, const engine::Texture* texture, const std::filesystem::path& texturePath,
        Reward reward, ShareCallbackHandler callback) override;
    // Decides the share in progress and answers it. A rewarded share counts only while the reward is
    // still ready (another share may have taken it since the choice was offered).
    void CompleteShare();
    // The same for share `shareId` only: false, and nothing happens, when another share has replaced it.
    bool CompleteShare(std::uint64_t shareId) override;
    bool PhotoKept(std::uint64_t shareId) const override { return shareId != _currentShareId || _currentSharePhotoKept; }
    std::uint64_t CurrentShareId() const { return _currentShareId; }
    void ResetShareState();
    bool IsReadyToComplete() const { return _currentShareIsReadyToComplete; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    ShareCallbackHandler _currentShareCallback;
    bool _currentShareIsReadyToComplete = false;
    bool _currentSharePhotoKept = true;
    double _currentShareStartTime = std::numeric_limits<double>::max();
    Reward _currentShareReward = Reward::None;
    std::uint64_t _currentShareId = 0;
    std::uint64_t _lastShareId = 0;
    engine::RoutineHandle _shareRoutine;
};
