#include "app/QuitSignal.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>

namespace {

constexpr int QUIT_SIGNALS[] = { SIGTERM, SIGINT };

std::atomic<int> received { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");
// Which of QUIT_SIGNALS have the handler; written before it is installed, only read by it.
volatile std::sig_atomic_t handled[std::size(QUIT_SIGNALS)] {};

void OnQuitSignal(int signal)
{
    received.store(signal, std::memory_order_relaxed);
    // The first signal of either kind takes the handler away from both: a quit path that hangs ends on
    // the second, whichever it is.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        if (handled[i])
            sigaction(QUIT_SIGNALS[i], &fallback, nullptr);
}

} // namespace

void QuitSignal::Install()
{
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        const int signal = QUIT_SIGNALS[i];
        // One the program was started with ignored (a background job's SIGINT) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        // Neither comes while the handler runs: one that comes meanwhile waits, and finds the default.
        sigemptyset(&action.sa_mask);
        for (int other : QUIT_SIGNALS)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        handled[i] = 1;
        sigaction(signal, &action, nullptr);
    }
}

bool QuitSignal::Received() { return received.load(std::memory_order_relaxed) != 0; }

const char* QuitSignal::Name()
{
    const int signal = received.load(std::memory_order_relaxed);
    const char* name = signal != 0 ? sigabbrev_np(signal) : nullptr;
    return name ? name : "?";
}
