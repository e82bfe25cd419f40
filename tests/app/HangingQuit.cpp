// A program whose quit hangs, with the game's quit signals: it says "ready", and once a quit signal
// has come says "quitting" and waits for ever. Only a signal that ends it by default ends it.
#include "app/QuitSignal.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

int main()
{
    QuitSignal::Install();
    std::puts("ready");
    std::fflush(stdout);
    while (!QuitSignal::Received())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::printf("quitting on SIG%s\n", QuitSignal::Name());
    std::fflush(stdout);
    for (;;)
        pause();
}
