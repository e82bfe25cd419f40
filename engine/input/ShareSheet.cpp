/*
 * Shares by saving a copy of the file and putting the text on the clipboard. Share picks a free
 * name in a subfolder of PicturesFolder, notes the copy in _lastCopy for LastFileKept, and tries
 * the clipboard whether or not the copy worked.
 */
#include "engine/input/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/RunBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace engine::input {

ShareSheet& ShareSheet::Current()
{
    return RunBackend<ShareSheet>::Current([] { return std::make_unique<DesktopShareSheet>(); });
}

void ShareSheet::Use(std::unique_ptr<ShareSheet> sheet) { RunBackend<ShareSheet>::Use(std::move(sheet)); }

std::filesystem::path DesktopShareSheet::PicturesFolder()
{
    // A relative value is passed over; without HOME the folder falls under the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures == '/')
        return pictures;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / "Pictures";
}

void DesktopShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text)
{
    _lastCopy.clear();
    std::error_code error;
    std::filesystem::path folder = PicturesFolder() / "Zof Zof";
    std::filesystem::create_directories(folder, error);
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path target;
    // Shares within the same second get -1, -2 and so on after the stamp. If all 1000 names are
    // taken, the last one stays in target and copy_options::none makes the copy fail instead of
    // overwriting.
    for (int n = 0; n < 1000; ++n) {
        target = folder / ("zofzof-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : std::string()) + file.extension().string());
        if (!std::filesystem::exists(target, error))
            break;
    }
    if (!error && std::filesystem::copy_file(file, target, std::filesystem::copy_options::none, error) && !error) {
        _lastCopy = target;
        Log::Info("[ShareSheet] The photo was saved as " + target.string());
    } else {
        Log::Warning("[ShareSheet] The photo could not be copied into the pictures folder");
    }
    std::string clipboard = subject.empty() ? text : subject + " " + text;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(clipboard.c_str()) == 0)
        Log::Info("[ShareSheet] The text is on the clipboard");
}

} // namespace engine::input
