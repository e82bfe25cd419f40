#pragma once

#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/ReminderHandover.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
    int id = 0;
    std::chrono::seconds delay { 0 };
    std::string title;
    std::string message;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string ticker;
    std::string smallIcon;
    std::uint8_t tint[4] = { 255, 255, 255, 255 };
    std::string largeIcon;
};

// The platform's local notifications: the game cancels all of its pending ones and schedules new ones.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void CancelAll() = 0;
    // Replaces a pending notification with the same id.
    virtual void Schedule(const LocalNotification& notification) = 0;
};

// Keeps the schedule in a file of the data folder (so it survives the game). While the game runs
// it shows what falls due on the desktop; at close it hands each pending reminder to the user's
// service manager, where one runs, and takes them back at the next start. Where none runs, the
// reminders wait in the file and those that fell due show at the next start.
class LocalNotificationService final : public NotificationService {
public:
    explicit LocalNotificationService(
        std::string file, std::unique_ptr<DesktopNotifier> notifier = nullptr, std::unique_ptr<ReminderHandover> handover = nullptr);

    void CancelAll() override;
    void Schedule(const LocalNotification& notification) override;
    // Shows and drops the notifications due by now; the frame loop calls it now and then.
    void ShowDue();

    // At start: the timers of the last close are stopped, so nothing shows twice.
    void TakeBack();
    // At close: what is due shows now, the rest goes to the service manager.
    void HandOver();
    // The timer's side: shows reminder `id` if it is still pending and handed over (not taken back by
    // the game since) and drops it from the file.
    bool ShowPending(int id);

    struct Entry {
        int id;
        std::int64_t fireAtUnixSeconds;
        std::string title;
        std::string message;
        bool handedOver = false; // a timer of the service manager holds it
    };
    const std::vector<Entry>& Pending() const { return _pending; }

private:
    // Reads the file into Pending(), in place of what was there.
    void Load();
    void Store() const;
    void Show(const Entry& entry);
    bool AnyHandedOver() const;

    std::string _file;
    // Held across each change of the file, by the game and by each timer's run, which each read the
    // file afresh under it; a reminder is shown once the lock is let go.
    std::string _lockFile;
    std::unique_ptr<DesktopNotifier> _notifier;
    std::unique_ptr<ReminderHandover> _handover;
    std::vector<Entry> _pending;
};

// Records what the game asked for; tests read it.
class FakeNotificationService final : public NotificationService {
public:
    void CancelAll() override
    {
        ++cancelCount;
        scheduled.clear();
    }
    void Schedule(const LocalNotification& notification) override
    {
        std::erase_if(scheduled, [&](const LocalNotification& entry) { return entry.id == notification.id; });
        scheduled.push_back(notification);
    }

    int cancelCount = 0;
    std::vector<LocalNotification> scheduled;
};

} // namespace engine
