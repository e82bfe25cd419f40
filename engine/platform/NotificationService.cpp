#include "engine/platform/NotificationService.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DurableFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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
    , _notifier(notifier ? std::move(notifier) : std::make_unique<LibnotifyNotifier>())
    , _handover(std::move(handover))
{
    Load();
}

void LocalNotificationService::Load()
{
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
    if (auto error = WriteFileDurably(_file, json.dump(2), 0600); !error.empty())
        Log::Warning("[Notifications] Could not write the schedule file: " + error);
}

void LocalNotificationService::Show(const Entry& entry)
{
    Log::Info("[Notifications] " + entry.title + ": " + entry.message);
    _notifier->Show(entry.title, entry.message);
}

void LocalNotificationService::CancelAll()
{
    if (_handover && std::any_of(_pending.begin(), _pending.end(), [](const Entry& entry) { return entry.handedOver; }))
        _handover->StopAll();
    _pending.clear();
    Store();
}

void LocalNotificationService::Schedule(const LocalNotification& notification)
{
    std::erase_if(_pending, [&](const Entry& entry) {
        if (entry.id != notification.id)
            return false;
        if (entry.handedOver && _handover)
            _handover->Stop(entry.id);
        return true;
    });
    _pending.push_back({ notification.id, NowUnixSeconds() + notification.delay.count(), notification.title, notification.message });
    Store();
}

void LocalNotificationService::ShowDue()
{
    std::int64_t now = NowUnixSeconds();
    bool changed = false;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->fireAtUnixSeconds <= now) {
            Show(*it);
            it = _pending.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed)
        Store();
}

void LocalNotificationService::TakeBack()
{
    if (!_handover || std::none_of(_pending.begin(), _pending.end(), [](const Entry& entry) { return entry.handedOver; }))
        return;
    _handover->StopAll();
    // A timer that fired before it was stopped dropped its reminder from the file.
    _pending.clear();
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
    // The file says a reminder is handed over before its timer can fire: a timer shows only those.
    for (auto& entry : _pending)
        entry.handedOver = true;
    Store();
    bool refused = false;
    for (auto& entry : _pending) {
        entry.handedOver = _handover->Arm(entry.id, entry.fireAtUnixSeconds);
        refused = refused || !entry.handedOver;
    }
    if (refused)
        Store();
}

bool LocalNotificationService::ShowPending(int id)
{
    // A reminder the game has taken back is the game's to show: a timer that outlived the handover
    // (one the start could not stop) would show it a second time.
    auto found = std::find_if(_pending.begin(), _pending.end(), [&](const Entry& entry) { return entry.id == id && entry.handedOver; });
    if (found == _pending.end())
        return false;
    Show(*found);
    _pending.erase(found);
    Store();
    return true;
}

} // namespace engine
