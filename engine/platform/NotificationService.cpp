#include "engine/platform/NotificationService.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/FileLock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::int64_t NowUnixSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(Services::Clock().Now().time_since_epoch()).count();
}

} // namespace

LocalNotificationService::LocalNotificationService(
    std::string file, std::unique_ptr<DesktopNotifier> notifier, std::unique_ptr<ReminderHandover> handover)
    : _file(std::move(file))
    , _lockFile(_file + ".lock")
    , _notifier(notifier ? std::move(notifier) : std::make_unique<LibnotifyNotifier>())
    , _handover(std::move(handover))
{
    // Each change reads the file again under the lock; this first read is only the start's look.
    const FileLock lock(_lockFile);
    RemoveTemporariesOfEndedWriters(_file);
    Load();
}

void LocalNotificationService::Load()
{
    _pending.clear();
    auto text = ReadWholeFile(_file);
    if (!text)
        return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        Log::Warning("[Notifications] The schedule file is unreadable; starting with no pending reminders");
        return;
    }
    for (const auto& entry : json) {
        if (!entry.is_object()) {
            Log::Warning("[Notifications] Skipping an entry of the schedule file that is not an object");
            continue;
        }
        // Each field is read with its default: older files lack some (those written before reminders
        // were handed over have no "handedOver"), and a file edited by hand may hold any kind.
        static const nlohmann::json MISSING;
        auto field = [&](const char* key) -> const nlohmann::json& {
            auto found = entry.find(key);
            return found == entry.end() ? MISSING : *found;
        };
        const nlohmann::json& idField = field("id");
        const auto id = idField.is_number_integer() ? JsonNumber<int>(idField) : std::nullopt;
        if (!id) {
            Log::Warning("[Notifications] Skipping an entry of the schedule file without a reminder id");
            continue;
        }
        const auto fireAt = JsonNumber<std::int64_t>(field("fireAt"));
        auto text = [&](const char* key) {
            const nlohmann::json& value = field(key);
            return value.is_string() ? value.get<std::string>() : std::string();
        };
        const nlohmann::json& handedOver = field("handedOver");
        _pending.push_back({ *id, fireAt.value_or(0), text("title"), text("message"), handedOver.is_boolean() && handedOver.get<bool>() });
    }
}

void LocalNotificationService::Store() const
{
    nlohmann::json json = nlohmann::json::array();
    for (const auto& entry : _pending)
        json.push_back({ { "id", entry.id }, { "fireAt", entry.fireAtUnixSeconds }, { "title", entry.title }, { "message", entry.message },
            { "handedOver", entry.handedOver } });
    // A timer of an earlier build writes without the lock: a temporary file of this write's own keeps
    // the two from taking each other's.
    if (auto error = WriteFileDurably(_file, json.dump(2), 0600, TemporaryName::OfThisWrite); !error.empty())
        Log::Warning("[Notifications] Could not write the schedule file: " + error);
}

void LocalNotificationService::Show(const Entry& entry)
{
    Log::Info("[Notifications] " + entry.title + ": " + entry.message);
    _notifier->Show(entry.title, entry.message);
}

bool LocalNotificationService::AnyHandedOver() const
{
    return std::any_of(_pending.begin(), _pending.end(), [](const Entry& entry) { return entry.handedOver; });
}

void LocalNotificationService::CancelAll()
{
    if (_handover && AnyHandedOver())
        _handover->StopAll();
    const FileLock lock(_lockFile);
    _pending.clear();
    Store();
}

void LocalNotificationService::Schedule(const LocalNotification& notification)
{
    bool replacedHandedOver = false;
    {
        const FileLock lock(_lockFile);
        Load();
        std::erase_if(_pending, [&](const Entry& entry) {
            if (entry.id != notification.id)
                return false;
            replacedHandedOver = replacedHandedOver || entry.handedOver;
            return true;
        });
        _pending.push_back({ notification.id, NowUnixSeconds() + notification.delay.count(), notification.title, notification.message });
        Store();
    }
    // The file no longer hands the old one over, so its timer would show nothing; it is stopped all the same.
    if (replacedHandedOver && _handover)
        _handover->Stop(notification.id);
}

void LocalNotificationService::ShowDue()
{
    const std::int64_t now = NowUnixSeconds();
    auto due = [now](const Entry& entry) { return entry.fireAtUnixSeconds <= now; };
    if (std::none_of(_pending.begin(), _pending.end(), due))
        return;
    std::vector<Entry> shown;
    {
        const FileLock lock(_lockFile);
        // A timer that outlived the handover may have shown one already and dropped it.
        Load();
        for (auto it = _pending.begin(); it != _pending.end();) {
            if (due(*it)) {
                shown.push_back(std::move(*it));
                it = _pending.erase(it);
            } else {
                ++it;
            }
        }
        if (!shown.empty())
            Store();
    }
    for (const Entry& entry : shown)
        Show(entry);
}

void LocalNotificationService::TakeBack()
{
    if (!_handover || !AnyHandedOver())
        return;
    _handover->StopAll();
    const FileLock lock(_lockFile);
    // A timer that fired before it was stopped dropped its reminder from the file; one that fires from
    // now on finds its reminder taken back.
    Load();
    for (auto& entry : _pending)
        entry.handedOver = false;
    Store();
}

void LocalNotificationService::HandOver()
{
    ShowDue();
    if (!_handover || _pending.empty() || !_handover->Available())
        return;
    {
        const FileLock lock(_lockFile);
        Load();
        // The file says a reminder is handed over before its timer can fire: a timer shows only those.
        for (auto& entry : _pending)
            entry.handedOver = true;
        Store();
    }
    // The service manager is asked outside the lock: a timer that falls due meanwhile need not wait on it.
    std::vector<int> refused;
    for (const Entry& entry : _pending)
        if (!_handover->Arm(entry.id, entry.fireAtUnixSeconds))
            refused.push_back(entry.id);
    if (refused.empty())
        return;
    const FileLock lock(_lockFile);
    Load();
    for (auto& entry : _pending)
        if (std::find(refused.begin(), refused.end(), entry.id) != refused.end())
            entry.handedOver = false;
    Store();
}

bool LocalNotificationService::ShowPending(int id)
{
    std::optional<Entry> shown;
    {
        const FileLock lock(_lockFile);
        // Read again under the lock: one another timer dropped since this run started stays dropped,
        // and one the game has taken back is the game's to show (a timer that outlived the handover,
        // one the start could not stop, would show it a second time).
        Load();
        auto found = std::find_if(_pending.begin(), _pending.end(), [&](const Entry& entry) { return entry.id == id && entry.handedOver; });
        if (found == _pending.end())
            return false;
        shown = std::move(*found);
        _pending.erase(found);
        Store();
    }
    Show(*shown);
    return true;
}

} // namespace engine
