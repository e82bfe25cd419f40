#pragma once

#include <chrono>
#include <cstdint>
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

// Keeps the schedule in a file of the data folder (so it survives the game) and, while the game
// runs, shows what falls due through the desktop's notification command when there is one.
class LocalNotificationService final : public NotificationService {
public:
    explicit LocalNotificationService(std::string file);

    void CancelAll() override;
    void Schedule(const LocalNotification& notification) override;
    // Shows and drops the notifications due by now; the frame loop calls it now and then.
    void ShowDue();

    struct Entry {
        int id;
        std::int64_t fireAtUnixSeconds;
        std::string title;
        std::string message;
    };
    const std::vector<Entry>& Pending() const { return _pending; }

private:
    void Load();
    void Store() const;

    std::string _file;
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
