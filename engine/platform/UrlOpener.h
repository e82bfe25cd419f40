#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the system browser (or the store app). Only https addresses are opened, and
// never through a shell.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or nothing could be started.
    virtual bool Open(std::string_view url) = 0;

    // The current run's opener: the desktop's (xdg-open) unless replaced.
    static UrlOpener& Current();
    static void Use(std::unique_ptr<UrlOpener> opener);
    static bool IsOpenable(std::string_view url);
};

// Starts xdg-open with the address as its one argument.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
};

// Keeps the addresses it is asked to open, for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override
    {
        opened.emplace_back(url);
        return IsOpenable(url);
    }
    std::vector<std::string> opened;
};

} // namespace engine
