#pragma once

#include "data/rewardcodes/CodeGroup.h"
#include "foundation/EnumUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The reward-code table, kept on the makers' remote store as the enciphered JSON of this record
// (SimpleAES), and the redeeming of a typed code against it. One download of the table exists at a
// time; nothing of the table is kept on the device, only the cleaned codes redeemed (in the save).
class CodeData {
public:
    using CodeGroup = ::CodeGroup;

    enum class Response : std::int32_t {
        Success = 0,
        Error_AlreadyRedeemed = 1,
        Error_Expired = 2,
        Error_Other = 3,
    };

    CodeData() = default;
    explicit CodeData(std::vector<CodeGroup> groups)
        : _groups(std::move(groups))
    {
    }

    const std::vector<CodeGroup>& Groups() const { return _groups; }

    // Stamps the request time (unscaled real time) and starts a new download of the table, replacing
    // (and abandoning) any earlier one.
    static void BeginLoad();
    // Without a download, starts one and answers false. Otherwise true once the ready delay has
    // passed and the download has finished, well or badly; a download still running past its time
    // limit is abandoned and counts as finished badly.
    static bool IsReadyToRedeem();
    // Whether the current download brought the table (finished with a success status); false without
    // one, while it runs and after it failed or was abandoned: the player's code was not looked at.
    static bool IsTableDelivered();
    // Redeems a typed code against the downloaded table; Error_Other while not ready.
    static Response TryRedeem(std::string_view code);
    // Lower case (ASCII letters), with every "_", ".", " " and "-" removed.
    static std::string SanitizeCode(std::string_view code);

    // Deciphers and parses a table text (line breaks at its end are allowed); nothing when it does
    // not decipher or parse.
    static std::optional<CodeData> Deserialize(std::string_view text);
    // The compact JSON of the table, enciphered; nothing when the cipher settings are malformed.
    static std::optional<std::string> Serialize(CodeData& data);

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_groups", _groups); }

private:
    std::vector<CodeGroup> _groups;
};

constexpr auto EnumEntries(CodeData::Response)
{
    using enum CodeData::Response;
    return std::to_array<EnumEntry<CodeData::Response>>({
        { Success, "Success" },
        { Error_AlreadyRedeemed, "Error_AlreadyRedeemed" },
        { Error_Expired, "Error_Expired" },
        { Error_Other, "Error_Other" },
    });
}
