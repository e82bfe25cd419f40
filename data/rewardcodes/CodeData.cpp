/*
 * Fetches the enciphered reward-code table and redeems typed codes against it. One shared Download
 * record holds the current request: BeginLoad fills it, IsReadyToRedeem polls it and TryRedeem
 * reads its text. The first poll starts the load by itself, and callers poll again until the
 * answer is true. TryRedeem then cleans the code, looks it up in the save, deciphers the table,
 * finds the matching group, tests its dates and records the code together with its grants.
 * Failures other than a used or expired code end as Error_Other.
 */
#include "data/rewardcodes/CodeData.h"

#include "data/analytics/RewardCodeAnalytics.h"
#include "data/rewardcodes/RewardCodeSettings.h"
#include "data/rewardcodes/SimpleAES.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkDeadline.h"
#include "engine/platform/Platform.h"
#include "foundation/JsonSerialize.h"
#include "foundation/messaging/Messenger.h"

#include <memory>
#include <optional>

namespace {

// A download still running this long after its own time limit is abandoned by the frame loop, so a
// client that never answers cannot keep the code app waiting.
constexpr double DEADLINE_MARGIN_SECONDS = 1.0;

// The operation stays null until the first BeginLoad, which IsReadyToRedeem takes as the signal to
// start one; the request time and the deadline are set along with it.
struct Download {
    std::shared_ptr<engine::HttpOperation> operation;
    double previousRequestTime = 0;
    std::optional<engine::NetworkDeadline> deadline;
};

// With the default timeout of 10 seconds this gives 11, so the transfer's own limit has a second
// to end the download first.
engine::NetworkDeadline DownloadDeadline()
{
    return engine::NetworkDeadline(static_cast<double>(RewardCodeSettings::Current().timeoutSeconds) + DEADLINE_MARGIN_SECONDS);
}

Download& CurrentDownload()
{
    static engine::RunLocal<Download> download;
    return *download;
}

// Seconds since the request, on the engine's unscaled clock. A clock that went back (a new engine
// run) restarts the wait instead of leaving it unending.
double SecondsSinceRequest()
{
    Download& download = CurrentDownload();
    double now = engine::Time::RealTimeSinceStart();
    if (now < download.previousRequestTime) {
        // Time and deadline restart together, so the ready delay counts from zero again, even for
        // a download that has already finished.
        download.previousRequestTime = now;
        download.deadline = DownloadDeadline();
    }
    return now - download.previousRequestTime;
}

// Receipts that carry an amount grant nothing (or take away) with an amount of nothing or less.
bool IsGrantable(const ItemReceipt& item)
{
    switch (item.ItemType()) {
    case ItemReceipt::Type::Consumable:
    case ItemReceipt::Type::Gifts:
    case ItemReceipt::Type::Stars: return item.Count() > 0;
    default: return true;
    }
}

// Needed before deciphering: "065010" with a line break is seven characters, which StrToByteArray
// refuses as not whole groups of three.
std::string_view WithoutTrailingLineBreaks(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

void CodeData::BeginLoad()
{
    Download& download = CurrentDownload();
    if (download.operation)
        download.operation->Abort();
    download.previousRequestTime = engine::Time::RealTimeSinceStart();
    download.deadline = DownloadDeadline();
    const RewardCodeSettings& settings = RewardCodeSettings::Current();
    if (!settings.tableAddress.starts_with("https://")) {
        engine::Log::Error("[CodeData] The reward-code table address is not an https address");
        // A failed operation is stored instead of none, since a null one would make every
        // IsReadyToRedeem call begin another load.
        download.operation = std::make_shared<engine::HttpOperation>();
        download.operation->Fail("not an https address");
        return;
    }
    engine::Log::Info("[CodeData] Loading the reward-code table");
    download.operation = engine::Platform::Http().Send({ .url = settings.tableAddress, .timeoutSeconds = settings.timeoutSeconds });
}

bool CodeData::IsReadyToRedeem()
{
    Download& download = CurrentDownload();
    if (!download.operation) {
        BeginLoad();
        return false;
    }
    const RewardCodeSettings& settings = RewardCodeSettings::Current();
    double waited = SecondsSinceRequest();
    // The delay holds back finished downloads too: with the defaults, one done after 0.3 seconds
    // is not ready until 2 seconds have passed.
    if (waited < settings.readyDelaySeconds)
        return false;
    if (download.operation->isDone())
        return true;
    if (!download.deadline || download.deadline->IsOver()) {
        engine::Log::Warning("[CodeData] The reward-code table did not arrive in time");
        download.operation->Abort();
        return true;
    }
    return false;
}

bool CodeData::IsTableDelivered()
{
    const auto& operation = CurrentDownload().operation;
    return operation && operation->isDone() && operation->succeeded();
}

CodeData::Response CodeData::TryRedeem(std::string_view typedCode)
{
    if (!IsReadyToRedeem())
        return Response::Error_Other;
    std::string code = SanitizeCode(typedCode);
    // An empty code would match a table row whose code is missing.
    if (code.empty())
        return Response::Error_Other;
    PlayerData& player = PlayerData::Data();
    // Asked before the download's outcome, so a used code is reported as used even when the table
    // failed to arrive.
    if (player.HasCodeBeenRedeemed(code))
        return Response::Error_AlreadyRedeemed;

    const auto& operation = CurrentDownload().operation;
    if (!operation || !operation->succeeded()) {
        engine::Log::Warning("[CodeData] The reward-code table was not delivered");
        return Response::Error_Other;
    }
    std::optional<CodeData> table = Deserialize(operation->text());
    if (!table)
        return Response::Error_Other;

    // Both sides are cleaned, so a row "Happy-Day" matches a typed "HAPPY DAY". The first match
    // wins: a later row with the same code is not tried, even when the first has expired. The
    // pointer refers into table, which must outlive it.
    const CodeGroup* group = nullptr;
    for (const CodeGroup& candidate : table->_groups) {
        if (candidate.Code() == code) {
            group = &candidate;
            break;
        }
    }
    if (!group)
        return Response::Error_Other;

    std::optional<DateTime> start = group->DateStart();
    std::optional<DateTime> end = group->DateEnd();
    if (!start || !end) {
        engine::Log::Warning("[CodeData] A reward code has a date that does not read as " + std::string(CodeGroup::DATE_FORMAT));
        return Response::Error_Other;
    }
    DateTime now = DateTime::Now();
    // The start counts and the end does not: from "Mar 7, 2019" to "Mar 9, 2019" the code works on
    // the 7th and the 8th. Before the start the answer is Error_Other.
    if (now < *start)
        return Response::Error_Other;
    if (now >= *end)
        return Response::Error_Expired;

    {
        // The code used up and everything it grants, in one write.
        PlayerData::SaveBatch redemption;
        player.CodeRedemptionData().RegisterCodeRedeemed(code);
        // A skipped grant does not undo the redemption: the code stays used and the answer is
        // still Success.
        for (const ItemReceipt& item : group->Items()) {
            if (!IsGrantable(item)) {
                engine::Log::Warning("[CodeData] Skipped a reward-code grant of " + EnumName(item.ItemType()) + " with a count of "
                    + std::to_string(item.Count()));
                continue;
            }
            player.ProcessItemReceipt(item);
            Messenger::UI_ShowItemInHUD.Raise(item);
        }
        PlayerData::Save();
    }

    if (RewardCodeAnalytics* analytics = RewardCodeAnalytics::Instance())
        analytics->RewardCodeRedeemed(code);
    return Response::Success;
}

std::string CodeData::SanitizeCode(std::string_view code)
{
    std::string clean;
    clean.reserve(code.size());
    // Bytes other than the four separators and A to Z pass unchanged, so "Zof_Zof-24" becomes
    // "zofzof24".
    for (char c : code) {
        if (c == '_' || c == '.' || c == ' ' || c == '-')
            continue;
        clean += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return clean;
}

std::optional<CodeData> CodeData::Deserialize(std::string_view text)
{
    std::optional<std::string> json = SimpleAES().DecryptString(WithoutTrailingLineBreaks(text));
    if (!json)
        return std::nullopt;
    try {
        return JsonSerialize::Json::Deserialize<CodeData>(*json);
    } catch (const std::exception&) {
        engine::Log::Warning("[CodeData] The deciphered reward-code table is not a table");
    }
    return std::nullopt;
}

std::optional<std::string> CodeData::Serialize(CodeData& data) { return SimpleAES().EncryptToString(JsonSerialize::Json::Serialize(data)); }
