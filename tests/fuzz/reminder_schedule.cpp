// The reminder schedule of the data folder as the game (or a timer, with --show-reminder) loads it:
// any file gives a schedule, without throwing and without rewriting the file; the file written back
// after a timer shows a reminder handed over to it loads as the same schedule less that reminder, and
// a timer shows none that the game keeps.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LocalNotificationService;

bool Same(const LocalNotificationService::Entry& a, const LocalNotificationService::Entry& b)
{
    return a.id == b.id && a.fireAtUnixSeconds == b.fireAtUnixSeconds && a.title == b.title && a.message == b.message
        && a.handedOver == b.handedOver;
}

std::string ScheduleFile() { return (TestRun::Current().dataFolder() / "notifications.json").string(); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = ScheduleFile();
    const std::string stored(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << stored;

    auto notifier = std::make_unique<engine::RecordingNotifier>();
    engine::RecordingNotifier& shown = *notifier;
    LocalNotificationService timer(file, std::move(notifier));
    FuzzCheck(engine::ReadWholeFile(file) == stored, "loading leaves the file as it was");
    const std::vector<LocalNotificationService::Entry> loaded = timer.Pending();
    if (loaded.empty())
        return 0;

    // The timer shows only what was handed over to it: the first such entry of its id.
    const auto handedOver = std::find_if(loaded.begin(), loaded.end(), [](const auto& entry) { return entry.handedOver; });
    if (handedOver == loaded.end()) {
        FuzzCheck(!timer.ShowPending(loaded.front().id), "a reminder the game keeps is not the timer's to show");
        FuzzCheck(shown.shown.empty() && engine::ReadWholeFile(file) == stored, "nothing shown, nothing written");
        return 0;
    }
    FuzzCheck(timer.ShowPending(handedOver->id), "a loaded reminder handed over can be shown");
    FuzzCheck(shown.shown.size() == 1 && shown.shown[0].title == handedOver->title && shown.shown[0].message == handedOver->message,
        "the reminder shown is the one loaded");
    LocalNotificationService reloaded(file, std::make_unique<engine::RecordingNotifier>());
    const auto& pending = reloaded.Pending();
    FuzzCheck(pending.size() + 1 == loaded.size(), "what was written loads back whole");
    const std::size_t dropped = static_cast<std::size_t>(handedOver - loaded.begin());
    for (std::size_t i = 0; i < pending.size(); ++i)
        FuzzCheck(Same(pending[i], loaded[i < dropped ? i : i + 1]), "each reminder written loads back the same");
    return 0;
}
