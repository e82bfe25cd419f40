#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A play script: timed steps that `zofzof --script FILE` plays against the game, one per line
// (docs/scripted-play.md has the format).
namespace script {

class TimeZone;

// The device's three buttons, and the back key (Escape) the screens also read.
enum class Button { Left, Centre, Right, Back };

// A point of the frame in pixels from its top-left corner, each coordinate either in pixels or in
// percent of the frame's width or height.
struct ScreenPoint {
    float x = 0;
    float y = 0;
    bool xPercent = false;
    bool yPercent = false;
};

// Where a touch goes: a point, a step from where the touch is (`relative`), or the screen position of
// a scene object by name or by the end of its '/'-path. Neither, for a touch that goes up where it is.
struct TouchTarget {
    std::optional<ScreenPoint> point;
    bool relative = false;
    std::string object;
};

// A local date and time on the game's clock, read in the zone the clock is in.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct Step {
    enum class Kind {
        WaitFrames,   // frames
        WaitSeconds,  // seconds
        Press,        // button, frames: the number of presses, each down for a frame and up for a frame
        Hold,         // button, and seconds when the step lets go itself (0: held until released)
        Release,      // button
        TouchDown,    // target
        TouchMove,    // target, seconds to glide there (0: at once)
        TouchUp,      // target
        Shake,        // seconds
        Noise,        // seconds
        Type,         // text: typed into the text field that has the focus
        Scroll,       // frames: notches of the mouse wheel, one a frame; text: "up" or "down"
        ClockBy,      // by
        ClockTo,      // date
        Zone,         // text: the zone's name
        Screenshot,   // path
        DumpSave,     // path
        DumpSettings, // path
        Restart,      // by: how far the clock moves while the game is closed
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string source; // the line as written
    int frames = 0;
    double seconds = 0;
    std::chrono::milliseconds by { 0 };
    LocalDateTime date;
    Button button = Button::Left;
    TouchTarget target;
    std::string text;
    std::shared_ptr<const TimeZone> zone; // the zone named in text, read once
    std::filesystem::path path;
};

struct Script {
    std::string name; // the file's name as given, for messages
    std::vector<Step> steps;
};

// Either a script or the first error, as "NAME:LINE: what is wrong".
struct ParseResult {
    std::optional<Script> script;
    std::string error;
};

// Parses the text of a script; `name` prefixes the error messages. Zones are checked against the
// machine's zone database, so that a script with an unknown zone fails before it plays.
ParseResult ParseScript(std::string_view text, std::string name);
// Reads and parses a script file.
ParseResult LoadScript(const std::filesystem::path& file);

// A duration such as "30h", "1d6h", "2.5s", "500ms" or "1m30s"; nothing when the text is not one.
std::optional<std::chrono::milliseconds> ParseDuration(std::string_view text);

const char* ButtonName(Button button);

} // namespace script
