/*
 * Turns the command line into an Options value, or into an error text and no value. ParseOptions
 * walks the arguments once, left to right; its value helper takes the argument after an option and
 * moves the loop past it, and ParseNumber converts the numeric ones. The first bad argument ends
 * the parse, and what was read before it is dropped. Options that were not given keep the struct's
 * defaults.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so for
// "30fps" end stands at the f and the result is false. Empty text, a leading plus or space, and a
// number out of T's range are refused too.
template<typename T> bool ParseNumber(std::string_view text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// The defaults quoted here are written out by hand and have to follow those in Options: 0.0333 is
// its 1.0f / 30.0f, rounded.
const char* UsageText()
{
    return "Usage: zofzof [options]\n"
           "  --headless           run without a window (offscreen rendering)\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-step SECONDS frame time of a headless run (default 0.0333)\n"
           "  --size WxH           window or offscreen size (default 1280x720)\n"
           "  --screenshot FILE    write the last frame as PNG\n"
           "  --data-dir DIR       keep the save and settings in DIR\n"
           "  --assets DIR         read the game's assets from DIR\n"
           "  --services FILE      read the web services' hosts and keys from FILE\n"
           "                       (default: $XDG_CONFIG_HOME/zofzof/services.conf)\n"
           "  --consent allow|refuse  answer the tracking-consent question before the game starts\n"
           "  --scene RESOURCE     show one scene file (e.g. Scenes/Dev/render_fixture) instead of the game\n"
           "  --skip-launch        start at the devices, past the splash and the title (scripts, tests)\n"
           "  --seed N             seed the random source (repeatable runs)\n"
           "  --script FILE        play a script of timed steps on the script's own clock (docs/scripted-play.md)\n"
           "  --show-reminder ID   show a pending reminder and end (the service manager's timers run it)\n"
           "  --verbose            print every message, not only warnings and errors (the log file\n"
           "                       zofzof.log in the data folder always has them all)\n"
           "  --help               show this text\n";
}

// When an option comes twice the later one wins, and --help does not end the parse, so a bad
// argument after it still fails. Pass error in empty: the numeric options keep a text they find
// there over their own.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Takes the next argument whatever it looks like, leading dashes included, and advances i
        // so the loop does not read it as an option. With nothing left it sets error and leaves i
        // alone.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            // 0 is allowed and makes RunGame leave its loop before the first step. Negative
            // numbers are refused, so the -1 that means no limit comes only from the default.
            if (!value(text) || !ParseNumber(text, options.frames) || options.frames < 0) {
                error = error.empty() ? "--frames takes a whole number of 0 or more" : error;
                return std::nullopt;
            }
        } else if (argument == "--fixed-step") {
            // The range test is negated as a whole because from_chars also reads "nan", for which
            // both comparisons are false; testing for <= 0 or > 1 instead would let it through.
            if (!value(text) || !ParseNumber(text, options.fixedStep) || !(options.fixedStep > 0 && options.fixedStep <= 1)) {
                error = error.empty() ? "--fixed-step takes seconds between 0 and 1" : error;
                return std::nullopt;
            }
        } else if (argument == "--size") {
            if (!value(text))
                return std::nullopt;
            auto cross = text.find('x');
            // For "1280x720" the cross is at 4, giving "1280" and "720". Only the first x splits,
            // so "1280x720x2" leaves "720x2", which ParseNumber refuses. Both sides may run from
            // 16 to 8192, ends included.
            if (cross == std::string_view::npos || !ParseNumber(text.substr(0, cross), options.width)
                || !ParseNumber(text.substr(cross + 1), options.height) || options.width < 16 || options.height < 16 || options.width > 8192
                || options.height > 8192) {
                error = "--size takes WIDTHxHEIGHT, for example 1280x720";
                return std::nullopt;
            }
        } else if (argument == "--screenshot") {
            if (!value(text))
                return std::nullopt;
            options.screenshot = std::filesystem::path(text);
        } else if (argument == "--data-dir") {
            if (!value(text))
                return std::nullopt;
            // An empty path names no folder: the log would go to the working folder, the save to the default one.
            if (text.empty()) {
                error = "--data-dir takes a folder, not an empty path";
                return std::nullopt;
            }
            options.dataFolder = std::filesystem::path(text);
        } else if (argument == "--assets") {
            if (!value(text))
                return std::nullopt;
            options.assets = std::filesystem::path(text);
        } else if (argument == "--services") {
            if (!value(text))
                return std::nullopt;
            options.servicesFile = std::filesystem::path(text);
        } else if (argument == "--consent") {
            if (!value(text))
                return std::nullopt;
            if (text != "allow" && text != "refuse") {
                error = "--consent takes allow or refuse";
                return std::nullopt;
            }
            options.consent = text == "allow";
        } else if (argument == "--seed") {
            unsigned seed = 0;
            // Read as unsigned, so a minus sign is refused; 0 is a seed like any other, as the
            // optional tells it from none.
            if (!value(text) || !ParseNumber(text, seed)) {
                error = error.empty() ? "--seed takes a whole number" : error;
                return std::nullopt;
            }
            options.seed = seed;
        } else if (argument == "--script") {
            if (!value(text))
                return std::nullopt;
            options.script = std::filesystem::path(text);
        } else if (argument == "--show-reminder") {
            int id = 0;
            if (!value(text) || !ParseNumber(text, id)) {
                error = error.empty() ? "--show-reminder takes a reminder's number" : error;
                return std::nullopt;
            }
            options.showReminder = id;
        } else if (argument == "--skip-launch") {
            options.skipLaunch = true;
        } else if (argument == "--scene") {
            if (!value(text))
                return std::nullopt;
            options.scene = std::string(text);
        } else {
            error = "unknown option " + std::string(argument);
            return std::nullopt;
        }
    }
    return options;
}
