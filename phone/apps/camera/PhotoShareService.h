#pragma once

#include "engine/core/Event.h"
#include "engine/core/RunLocal.h"
#include "engine/render/Forward.h"
#include "foundation/EnumUtils.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// What a shared photo earns.
enum class ShareReward : std::int32_t { None = 0, Gift = 1, Stars = 2 };

constexpr auto EnumEntries(ShareReward)
{
    using enum ShareReward;
    return std::to_array<EnumEntry<ShareReward>>({ { None, "None" }, { Gift, "Gift" }, { Stars, "Stars" } });
}

// The system share sheet as the camera app sees it; the services' sharing manager installs itself here
// while it exists (services stand above the phone).
class PhotoShareService {
public:
    using ShareCallbackHandler = engine::Handler<bool>;

    virtual ~PhotoShareService() = default;
    // Opens the sheet and returns the share's number, which its completion names.
    virtual std::uint64_t BeginShare(const std::string& message, const engine::Texture* texture, const std::filesystem::path& texturePath,
        ShareReward reward, ShareCallbackHandler callback)
        = 0;
    // Decides share `shareId` and answers its callback; false, and nothing happens, when another share
    // has replaced it.
    virtual bool CompleteShare(std::uint64_t shareId) = 0;
    // False while share `shareId` is under way and its photo could not be put where the player finds
    // it (the share itself goes on: the sheet gives no result).
    virtual bool PhotoKept(std::uint64_t shareId) const
    {
        (void)shareId;
        return true;
    }

    static PhotoShareService* Current() { return *_current; }
    static void Install(PhotoShareService* service) { *_current = service; }
    static void Remove(PhotoShareService* service)
    {
        if (*_current == service)
            *_current = nullptr;
    }

private:
    static inline engine::RunLocal<PhotoShareService*> _current { nullptr };
};
