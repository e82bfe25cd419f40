#include "app/CrashReport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

// The handler may only read what is already in memory: the step is kept in a fixed buffer, written
// outside the handler with its length published last.
std::array<char, 512> stepText {};
std::atomic<std::size_t> stepLength { 0 };

constexpr std::array<int, 5> FATAL_SIGNALS { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };

void Write(const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void Write(const char* text) { Write(text, std::strlen(text)); }

void WriteNumber(int value)
{
    char digits[16];
    int count = 0;
    unsigned rest = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && count < 15);
    if (value < 0)
        Write("-");
    while (count > 0)
        Write(&digits[--count], 1);
}

// The sanitizer build leaves fatal signals to the sanitizers' own reports, and installs no handler.
[[maybe_unused]] void OnFatalSignal(int signal)
{
    Write("[Crash] The program died of signal ");
    WriteNumber(signal);
    Write(" (");
    Write(sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
    Write(")");
    const std::size_t length = stepLength.load(std::memory_order_acquire);
    if (length > 0) {
        Write(" during the script step ");
        Write(stepText.data(), length);
    }
    Write("\n[Crash] Backtrace:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // Ends the program by the same signal, the default way.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void CrashReport::Install()
{
#if !defined(__SANITIZE_ADDRESS__)
    // backtrace() loads libgcc on its first call, which must not happen inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    for (int signal : FATAL_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
#endif
}

void CrashReport::SetStep(std::string_view step)
{
    const std::size_t length = std::min(step.size(), stepText.size());
    stepLength.store(0, std::memory_order_release);
    std::copy_n(step.data(), length, stepText.data());
    stepLength.store(length, std::memory_order_release);
}
