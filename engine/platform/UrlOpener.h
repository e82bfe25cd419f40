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
    // Takes in how the openings started before have ended; the frame loop calls it once a frame.
    virtual void Poll() { }

    // The current run's opener: the desktop's (xdg-open) unless replaced.
    static UrlOpener& Current();
    static void Use(std::unique_ptr<UrlOpener> opener);
    static bool IsOpenable(std::string_view url);
};

// Starts xdg-open (or `program`) with the address as its one argument. What it and the browser it
// starts print goes to the log, not to the terminal; an address that no browser could open is one
// warning, logged by Poll once xdg-open has ended (at once when it cannot be started).
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(std::string_view url) override;
    // Logs what each program that has ended printed and, when it failed, the warning.
    void Poll() override;
    // The programs started and not yet taken in by Poll.
    int Pending() const;

private:
    struct Runs;

    std::string _program;
    // Shared with the threads that wait for the programs, which may outlive the opener.
    std::shared_ptr<Runs> _runs;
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
