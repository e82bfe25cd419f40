#pragma once

#include <string>
#include <vector>

namespace engine {

// Puts a notification on the desktop.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when the desktop has no notification service (nothing is shown then).
    virtual bool Show(const std::string& title, const std::string& message) = 0;
};

// The desktop's notification service over D-Bus, through libnotify.
class LibnotifyNotifier final : public DesktopNotifier {
public:
    bool Show(const std::string& title, const std::string& message) override;
};

// Keeps what it was asked to show; tests read it.
class RecordingNotifier final : public DesktopNotifier {
public:
    struct Shown {
        std::string title;
        std::string message;
    };
    bool Show(const std::string& title, const std::string& message) override
    {
        shown.push_back({ title, message });
        return true;
    }
    std::vector<Shown> shown;
};

} // namespace engine
