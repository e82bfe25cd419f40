#include "app/CrashReport.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/QuitSignal.h"
#include "engine/audio/OpenAlAudioBackend.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zofzof: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->showReminder)
        return ShowReminder(*options);
    engine::audio::OpenAlAudioBackend::KeepLibrariesOffTheTerminal();
    CrashReport::Install();
    // Before the window opens, so that its library leaves the quit signals to this handler.
    QuitSignal::Install();
    return RunGame(*options);
}
