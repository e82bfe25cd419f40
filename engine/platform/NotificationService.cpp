#include "engine/platform/NotificationService.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DurableFile.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

std::int64_t NowUnixSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(Services::Clock().Now().time_since_epoch()).count();
}

// Runs notify-send with the texts as plain arguments (no shell sees them); quietly does nothing
// where the desktop has no such command.
void ShowOnDesktop(const std::string& title, const std::string& message)
{
    std::string program = "notify-send";
    std::string appName = "--app-name=Zof Zof";
    std::vector<char*> argv { program.data(), appName.data(), const_cast<char*>(title.c_str()), const_cast<char*>(message.c_str()),
        nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0); // notify-send hands the text to the desktop and ends at once
    }
}

} // namespace

LocalNotificationService::LocalNotificationService(std::string file)
    : _file(std::move(file))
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
        if (!entry.is_object())
            continue;
        const auto id = entry.value("id", nlohmann::json()).is_number_integer() ? JsonNumber<int>(entry["id"]) : std::nullopt;
        if (!id)
            continue;
        const auto fireAt = JsonNumber<std::int64_t>(entry.value("fireAt", nlohmann::json(0)));
        auto text = [&](const char* key) {
            auto found = entry.find(key);
            return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        _pending.push_back({ *id, fireAt.value_or(0), text("title"), text("message") });
    }
}

void LocalNotificationService::Store() const
{
    nlohmann::json json = nlohmann::json::array();
    for (const auto& entry : _pending)
        json.push_back(
            { { "id", entry.id }, { "fireAt", entry.fireAtUnixSeconds }, { "title", entry.title }, { "message", entry.message } });
    if (auto error = WriteFileDurably(_file, json.dump(2), 0600); !error.empty())
        Log::Warning("[Notifications] Could not write the schedule file: " + error);
}

void LocalNotificationService::CancelAll()
{
    _pending.clear();
    Store();
}

void LocalNotificationService::Schedule(const LocalNotification& notification)
{
    std::erase_if(_pending, [&](const Entry& entry) { return entry.id == notification.id; });
    _pending.push_back({ notification.id, NowUnixSeconds() + notification.delay.count(), notification.title, notification.message });
    Store();
}

void LocalNotificationService::ShowDue()
{
    std::int64_t now = NowUnixSeconds();
    bool changed = false;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->fireAtUnixSeconds <= now) {
            Log::Info("[Notifications] " + it->title + ": " + it->message);
            ShowOnDesktop(it->title, it->message);
            it = _pending.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed)
        Store();
}

} // namespace engine
