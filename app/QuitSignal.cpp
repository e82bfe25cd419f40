#include "app/QuitSignal.h"

#include <atomic>
#include <csignal>
#include <cstring>

namespace {

std::atomic<int> received { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");

void OnQuitSignal(int signal) { received.store(signal, std::memory_order_relaxed); }

} // namespace

void QuitSignal::Install()
{
    for (int signal : { SIGTERM, SIGINT }) {
        // One the program was started with ignored (a background job's SIGINT) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // The handler goes with the first signal: a quit path that hangs still ends on the second.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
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
