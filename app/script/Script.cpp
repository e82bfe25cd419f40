/*
 * Turns a script's text into a list of steps, or into one error that names the script and the
 * line. ParseScript cuts the text into lines, Tokenize splits a line into words, and ParseStep
 * chooses the step by the first word and reads the others through a Words cursor. The helpers
 * report bad input by throwing SyntaxError, which ParseScript catches, so the first bad line ends
 * the parse and no partial script comes back. One HeldState passes through the lines in order, so
 * presses, releases and touches are checked against what earlier lines left down.
 */
#include "app/script/Script.h"

#include "app/script/ScriptClock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace script {

namespace {

using namespace std::chrono;

// The quoted flag keeps a name apart from a keyword with the same letters. An empty pair of quotes
// still makes a token, with empty text, so steps that need a text must check for that themselves.
struct Token {
    std::string text;
    bool quoted = false;
};

// Carries the bare message; ParseScript puts the script's name and the line number in front of it.
class SyntaxError {
public:
    explicit SyntaxError(std::string message)
        : message(std::move(message))
    {
    }
    std::string message;
};

// Splits a line into words; "double quotes" keep spaces in one word, '#' outside quotes starts a comment.
std::vector<Token> Tokenize(std::string_view line)
{
    // For example, touch down on "Play Button" # go gives four tokens: touch, down, on, and the
    // quoted Play Button.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank because ParseScript cuts at the newline alone,
        // which leaves one at the end of lines with Windows endings.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape character: the next double quote closes the word, so a quoted
            // name cannot contain one.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                throw SyntaxError("a quoted name has no closing \"");
            tokens.push_back({ std::string(line.substr(i + 1, end - i - 1)), true });
            i = end + 1;
        } else {
            // A quote in the middle of a bare word does not open a quoted one: ab"c d" becomes the
            // two words ab"c and d".
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
                ++end;
            tokens.push_back({ std::string(line.substr(i, end - i)), false });
            i = end;
        }
    }
    return tokens;
}

bool ParseDouble(std::string_view text, double& value)
{
    // Signs are refused here so that callers which allow one, such as CoordinateOf and the clock
    // step, strip and apply it themselves.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so 5x fails. The finite check is needed because
    // from_chars also reads the words inf and nan.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Unlike ParseDouble this lets a leading minus through, so callers check the range. A number too
// large for int fails. After a false result the value may still have changed: 5x stores 5 before
// it is refused.
bool ParseInt(std::string_view text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The words after the step's name, read one by one.
class Words {
public:
    // Holds a reference to the tokens, so the list must outlive the cursor. The step's name is
    // used for messages and may be longer than the first word, as in "touch down".
    Words(const std::vector<Token>& tokens, std::string step)
        : _tokens(tokens)
        , _step(std::move(step))
    {
    }

    bool AtEnd() const { return _next >= _tokens.size(); }
    // The argument says what is missing, for the error at the end of the line. The returned
    // reference points into the token list, not into the cursor.
    const Token& Next(const char* what)
    {
        if (AtEnd())
            throw SyntaxError(_step + " needs " + what);
        return _tokens[_next++];
    }
    // Consumes a word only on a match, so callers can try one keyword after another. A quoted word
    // does not match, so an object's name is not mistaken for a keyword.
    bool TakeIf(std::string_view word)
    {
        if (!AtEnd() && !_tokens[_next].quoted && _tokens[_next].text == word) {
            ++_next;
            return true;
        }
        return false;
    }
    // Called once a step has read all it understands, so that leftover words are an error and are
    // not silently ignored.
    void End()
    {
        if (!AtEnd())
            throw SyntaxError("unexpected \"" + _tokens[_next].text + "\" after " + _step);
    }
    const std::string& Step() const { return _step; }

private:
    const std::vector<Token>& _tokens;
    std::string _step;
    // Starts at 1 because token 0 is the step's name, which ParseStep has already used.
    std::size_t _next = 1;
};

milliseconds DurationOf(Words& words, const char* what)
{
    const Token& token = words.Next(what);
    auto duration = ParseDuration(token.text);
    if (!duration)
        throw SyntaxError("\"" + token.text + "\" is not a duration (say 2s, 500ms, 1m30s, 30h or 1d6h)");
    return *duration;
}

// The test sees the rounded milliseconds, so 0.4ms is refused just like 0s.
milliseconds PositiveDurationOf(Words& words, const char* what)
{
    const milliseconds duration = DurationOf(words, what);
    if (duration.count() <= 0)
        throw SyntaxError(words.Step() + " takes a duration longer than nothing");
    return duration;
}

// Steps that last a while keep seconds as a double: 1m30s arrives as 90000 ms and becomes 90.0.
double Seconds(milliseconds duration) { return static_cast<double>(duration.count()) / 1000.0; }

Button ButtonOf(Words& words)
{
    const Token& token = words.Next("a button (left, centre, right or back)");
    if (token.text == "left")
        return Button::Left;
    if (token.text == "centre" || token.text == "center")
        return Button::Centre;
    if (token.text == "right")
        return Button::Right;
    if (token.text == "back")
        return Button::Back;
    throw SyntaxError("\"" + token.text + "\" is not a button (left, centre, right or back)");
}

// Returns the bare number and reports the unit through percent: 50% gives 50 with percent true, 50
// gives 50 with it false. With signedStep, -10% gives -10; without it, the minus makes ParseDouble
// fail.
float CoordinateOf(const Token& token, bool& percent, const char* axis, bool signedStep = false)
{
    std::string_view text = token.text;
    percent = !text.empty() && text.back() == '%';
    if (percent)
        text.remove_suffix(1);
    // The sign is taken off before parsing, so the limit of 100 applies to the size of a step in
    // both directions, and a second minus is still refused.
    const bool negative = signedStep && !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    double value = 0;
    // Quoted numbers are refused too. Pixel values have no upper limit here, since the screen's
    // size plays no part in parsing.
    if (token.quoted || !ParseDouble(text, value) || (percent && value > 100)) {
        const std::string article = std::string_view(axis) == "x" ? "an " : "a ";
        if (signedStep)
            throw SyntaxError(
                "\"" + token.text + "\" is not " + article + axis + " step (pixels, or a percentage up to 100%; - goes left or up)");
        throw SyntaxError(
            "\"" + token.text + "\" is not " + article + axis + " coordinate (pixels from the top-left, or a percentage up to 100%)");
    }
    return static_cast<float>(negative ? -value : value);
}

// `X Y` or `on NAME` (or `by DX DY` when `relative` may be); nothing at all when `optional` and the
// line ends.
TouchTarget TargetOf(Words& words, bool optional, bool relative = false)
{
    // Stays empty, with neither point nor object, when an optional target is left out, as in a
    // bare touch up.
    TouchTarget target;
    if (optional && words.AtEnd())
        return target;
    // The keywords are tried before the coordinates, since either word would otherwise be read as
    // a faulty x. The axes have separate units: by 10 -5% is 10 pixels to the right and 5 percent
    // up.
    if (relative && words.TakeIf("by")) {
        ScreenPoint step;
        step.x = CoordinateOf(words.Next("a step (by DX DY)"), step.xPercent, "x", true);
        step.y = CoordinateOf(words.Next("the step's y"), step.yPercent, "y", true);
        target.point = step;
        target.relative = true;
        return target;
    }
    if (words.TakeIf("on")) {
        target.object = words.Next("an object's name after \"on\"").text;
        if (target.object.empty())
            throw SyntaxError("an empty object name");
        return target;
    }
    ScreenPoint point;
    point.x = CoordinateOf(words.Next("a point (X Y, or on NAME)"), point.xPercent, "x");
    point.y = CoordinateOf(words.Next("the point's y"), point.yPercent, "y");
    target.point = point;
    return target;
}

std::filesystem::path PathOf(Words& words)
{
    const Token& token = words.Next("a file");
    if (token.text.empty())
        throw SyntaxError(words.Step() + " needs a file");
    return std::filesystem::path(token.text);
}

// YYYY-MM-DD, optionally followed by HH:MM or HH:MM:SS.
LocalDateTime DateOf(Words& words)
{
    const Token& dateToken = words.Next("a date (YYYY-MM-DD [HH:MM[:SS]])");
    LocalDateTime date;
    const std::string& text = dateToken.text;
    // The length is tested first, so the fixed positions read after it exist. ParseInt accepts a
    // month of 13; IsValidDate below refuses it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseInt(std::string_view(text).substr(0, 4), date.year)
        || !ParseInt(std::string_view(text).substr(5, 2), date.month) || !ParseInt(std::string_view(text).substr(8, 2), date.day))
        throw SyntaxError("\"" + text + "\" is not a date (YYYY-MM-DD)");
    if (!words.AtEnd()) {
        const std::string& time = words.Next("a time").text;
        // Seconds are expected only for eight characters with a colon at index 5. Any other length
        // but five is refused before time[2] is read, which also covers an empty quoted word.
        const bool withSeconds = time.size() == 8 && time[5] == ':';
        if ((time.size() != 5 && !withSeconds) || time[2] != ':' || !ParseInt(std::string_view(time).substr(0, 2), date.hour)
            || !ParseInt(std::string_view(time).substr(3, 2), date.minute)
            || (withSeconds && !ParseInt(std::string_view(time).substr(6, 2), date.second)))
            throw SyntaxError("\"" + time + "\" is not a time (HH:MM or HH:MM:SS)");
    }
    // Runs after the optional time is read, so date and time are judged together.
    if (!IsValidDate(date))
        throw SyntaxError("\"" + text + "\" with that time is not a date between 1970 and 2100");
    return date;
}

// What the lines before have left pressed, so that a release or a move has something to act on.
struct HeldState {
    // Indexed by the Button's numeric value, one flag for each of the four buttons.
    std::array<bool, 4> buttons {};
    bool touching = false;
};

// The token list must not be empty; ParseScript skips blank and comment lines before calling. The
// held state changes while a line is read, which does no harm on an error because the parse stops
// there.
Step ParseStep(const std::vector<Token>& tokens, HeldState& held)
{
    const Token& first = tokens.front();
    if (first.quoted)
        throw SyntaxError("a line starts with a step's name, not a quoted text");
    const std::string& name = first.text;
    Step step;
    using Kind = Step::Kind;
    auto buttonHeld = [&](Button button) -> bool& { return held.buttons[static_cast<std::size_t>(button)]; };

    if (name == "wait") {
        Words words(tokens, "wait");
        const Token& amount = words.Next("frames or a duration");
        int frames = 0;
        // A whole number needs the word frames after it, so wait 2 is refused as unclear. For 1.5s
        // ParseInt stops at the point and fails, and the text is then read as a duration of 1.5
        // seconds.
        if (ParseInt(amount.text, frames)) {
            if (!words.TakeIf("frames") && !words.TakeIf("frame"))
                throw SyntaxError("wait " + amount.text + " needs \"frames\" (or a unit: " + amount.text + "s)");
            if (frames <= 0)
                throw SyntaxError("wait takes 1 frame or more");
            step.kind = Kind::WaitFrames;
            step.frames = frames;
        } else {
            auto duration = ParseDuration(amount.text);
            if (!duration)
                throw SyntaxError("\"" + amount.text + "\" is not a number of frames or a duration");
            if (duration->count() <= 0)
                throw SyntaxError("wait takes a duration longer than nothing");
            step.kind = Kind::WaitSeconds;
            step.seconds = Seconds(*duration);
        }
        words.End();
    } else if (name == "press" || name == "hold" || name == "release") {
        Words words(tokens, name);
        step.button = ButtonOf(words);
        bool& isHeld = buttonHeld(step.button);
        if (name == "press") {
            if (isHeld)
                throw SyntaxError(std::string("the ") + ButtonName(step.button) + " button is held; release it first");
            step.kind = Kind::Press;
            // For a press, frames holds the number of presses: 1 by default, 3 for press left 3
            // times. The held state is not touched, since a press leaves nothing down for later
            // lines.
            step.frames = 1;
            if (!words.AtEnd()) {
                const Token& count = words.Next("a count");
                if (!ParseInt(count.text, step.frames) || step.frames < 1 || step.frames > 10000
                    || !(words.TakeIf("times") || words.TakeIf("time")))
                    throw SyntaxError("press " + std::string(ButtonName(step.button)) + " takes a count of presses: press "
                        + ButtonName(step.button) + " 3 times");
            }
        } else if (name == "hold") {
            if (isHeld)
                throw SyntaxError(std::string("the ") + ButtonName(step.button) + " button is held already");
            step.kind = Kind::Hold;
            // A timed hold ends by itself, so it is not marked as held and a later release of that
            // button is an error. An open hold stays marked until a release or a restart.
            if (words.TakeIf("for"))
                step.seconds = Seconds(PositiveDurationOf(words, "a duration after \"for\""));
            else
                isHeld = true;
        } else {
            if (!isHeld)
                throw SyntaxError(std::string("the ") + ButtonName(step.button) + " button is not held (hold it first)");
            step.kind = Kind::Release;
            isHeld = false;
        }
        words.End();
    } else if (name == "touch") {
        Words words(tokens, "touch");
        const Token& phase = words.Next("down, move or up");
        // A second cursor over the same tokens, so that messages name the phase as well. The empty
        // Next skips the phase word and cannot fail, as the first cursor has just read that word.
        Words rest(tokens, "touch " + phase.text);
        rest.Next("");
        if (phase.text == "down") {
            if (held.touching)
                throw SyntaxError("the touch is down already (touch up first)");
            step.kind = Kind::TouchDown;
            step.target = TargetOf(rest, false);
            held.touching = true;
        } else if (phase.text == "move") {
            if (!held.touching)
                throw SyntaxError("touch move needs a touch down before it");
            step.kind = Kind::TouchMove;
            // Move is the one phase that accepts by DX DY. The duration after over follows the
            // target, as in touch move by 50% 0 over 1s.
            step.target = TargetOf(rest, false, true);
            if (rest.TakeIf("over"))
                step.seconds = Seconds(PositiveDurationOf(rest, "a duration after \"over\""));
        } else if (phase.text == "up") {
            if (!held.touching)
                throw SyntaxError("touch up needs a touch down before it");
            step.kind = Kind::TouchUp;
            step.target = TargetOf(rest, true);
            held.touching = false;
        } else {
            throw SyntaxError("touch takes down, move or up, not \"" + phase.text + "\"");
        }
        rest.End();
    } else if (name == "shake" || name == "noise") {
        Words words(tokens, name);
        step.kind = name == "shake" ? Kind::Shake : Kind::Noise;
        step.seconds = Seconds(PositiveDurationOf(words, "a duration"));
        words.End();
    } else if (name == "type") {
        Words words(tokens, "type");
        step.kind = Kind::Type;
        step.text = words.Next("the text to type (in double quotes when it has spaces)").text;
        if (step.text.empty())
            throw SyntaxError("type needs some text to type");
        words.End();
    } else if (name == "scroll") {
        Words words(tokens, name);
        const Token& way = words.Next("up or down");
        if (way.text != "up" && way.text != "down")
            throw SyntaxError("scroll takes up or down, not \"" + way.text + "\"");
        step.kind = Kind::Scroll;
        step.text = way.text;
        // As with press, frames carries the count, here the notches, from 1 to 10000.
        step.frames = 1;
        if (!words.AtEnd()) {
            const Token& count = words.Next("a count");
            if (!ParseInt(count.text, step.frames) || step.frames < 1 || step.frames > 10000
                || !(words.TakeIf("times") || words.TakeIf("time")))
                throw SyntaxError("scroll takes a count of notches: scroll down 5 times");
        }
        words.End();
    } else if (name == "clock") {
        Words words(tokens, "clock");
        if (words.TakeIf("to")) {
            step.kind = Kind::ClockTo;
            step.date = DateOf(words);
        } else {
            const Token& change = words.Next("+DURATION, -DURATION or to DATE");
            // The length test refuses an empty word before front() is called, and a lone sign with
            // it.
            if (change.text.size() < 2 || (change.text.front() != '+' && change.text.front() != '-'))
                throw SyntaxError("clock takes +DURATION, -DURATION or to DATE, not \"" + change.text + "\"");
            auto duration = ParseDuration(std::string_view(change.text).substr(1));
            if (!duration)
                throw SyntaxError("\"" + change.text.substr(1) + "\" is not a duration (say 30h, 1d6h or 90m)");
            step.kind = Kind::ClockBy;
            // ParseDuration takes no sign, so the minus is applied here: -1d6h is read as
            // 108,000,000 ms and stored as -108,000,000.
            step.by = change.text.front() == '-' ? -*duration : *duration;
        }
        words.End();
    } else if (name == "zone") {
        Words words(tokens, "zone");
        step.kind = Kind::Zone;
        step.text = words.Next("a zone name (such as Europe/Berlin or UTC)").text;
        std::string error;
        // Loaded during the parse, so an unknown zone is reported with its line before a step has
        // run. Copies of the step then share the one loaded zone.
        auto zone = TimeZone::Load(step.text, error);
        if (!zone)
            throw SyntaxError(error);
        step.zone = std::make_shared<const TimeZone>(std::move(*zone));
        words.End();
    } else if (name == "screenshot") {
        Words words(tokens, "screenshot");
        step.kind = Kind::Screenshot;
        step.path = PathOf(words);
        words.End();
    } else if (name == "dump") {
        Words words(tokens, "dump");
        const Token& what = words.Next("save or settings");
        if (what.text == "save")
            step.kind = Kind::DumpSave;
        else if (what.text == "settings")
            step.kind = Kind::DumpSettings;
        else
            throw SyntaxError("dump takes save or settings, not \"" + what.text + "\"");
        step.path = PathOf(words);
        words.End();
    } else if (name == "restart") {
        Words words(tokens, "restart");
        step.kind = Kind::Restart;
        if (words.TakeIf("after")) {
            // Uses DurationOf and not the positive form, because restart after 0s is allowed.
            step.by = DurationOf(words, "a duration after \"after\"");
            if (step.by.count() < 0)
                throw SyntaxError("restart after takes a duration of nothing or more");
        }
        words.End();
        // Nothing stays pressed across a restart.
        held = {};
    } else if (name == "quit") {
        Words words(tokens, "quit");
        step.kind = Kind::Quit;
        words.End();
    } else {
        throw SyntaxError("unknown step \"" + name
            + "\" (steps: wait, press, hold, release, touch, shake, noise, type, scroll, clock, zone, screenshot, dump, restart, quit)");
    }
    return step;
}

} // namespace

// Apart from centre's second spelling, these are the words ButtonOf reads, so a name shown in an
// error can be typed back into a script. The question mark is for a value outside the four.
const char* ButtonName(Button button)
{
    switch (button) {
    case Button::Left: return "left";
    case Button::Centre: return "centre";
    case Button::Right: return "right";
    case Button::Back: return "back";
    }
    return "?";
}

// Adds up number and unit pairs until the text is used up, and returns nothing on the first part
// that does not fit. For 1m30s, the m is found at index 2 and adds 60000, the s at index 3 adds
// 30000, and the result is 90000 ms.
std::optional<milliseconds> ParseDuration(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // Units from the largest; each at most once, in this order.
    struct Unit {
        std::string_view name;
        double milliseconds;
    };
    static constexpr std::array<Unit, 5> UNITS { { { "d", 86'400'000.0 }, { "h", 3'600'000.0 }, { "m", 60'000.0 }, { "s", 1000.0 },
        { "ms", 1.0 } } };
    double total = 0;
    std::size_t nextUnit = 0;
    while (!text.empty()) {
        std::size_t digits = 0;
        while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == '.'))
            ++digits;
        double value = 0;
        if (digits == 0 || !ParseDouble(text.substr(0, digits), value))
            return std::nullopt;
        text.remove_prefix(digits);
        std::size_t letters = 0;
        // Takes the whole run of letters before comparing, so 500ms is not read as minutes
        // followed by a stray s. A bare number leaves an empty unit, which matches no entry and
        // fails.
        while (letters < text.size() && text[letters] >= 'a' && text[letters] <= 'z')
            ++letters;
        const std::string_view unit = text.substr(0, letters);
        text.remove_prefix(letters);
        // The search starts after the last unit used, which enforces the order and forbids
        // repeats: in 30s1m, s sets nextUnit to 4, and m at index 2 is no longer found.
        std::size_t found = nextUnit;
        while (found < UNITS.size() && UNITS[found].name != unit)
            ++found;
        if (found == UNITS.size())
            return std::nullopt;
        total += value * UNITS[found].milliseconds;
        nextUnit = found + 1;
    }
    // Beyond a century a duration is a typing slip.
    if (total > 100.0 * 366 * 86'400'000.0)
        return std::nullopt;
    // The limit above also keeps the total within what llround can return. Halves round away from
    // zero, so 1.5ms becomes 2 ms.
    return milliseconds { static_cast<long long>(std::llround(total)) };
}

ParseResult ParseScript(std::string_view text, std::string name)
{
    ParseResult result;
    Script script;
    script.name = name;
    HeldState held;
    int lineNumber = 0;
    // The line count lets an empty text through once, which gives a script with no steps and no
    // error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that is left.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            const std::vector<Token> tokens = Tokenize(line);
            if (tokens.empty())
                continue;
            Step step = ParseStep(tokens, held);
            step.line = lineNumber;
            // Keeps the line as written, trailing comment included, but without the blanks around
            // it. The token found above means that the line has a character to start from.
            const std::size_t first = line.find_first_not_of(" \t");
            step.source = std::string(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
            script.steps.push_back(std::move(step));
        } catch (const SyntaxError& error) {
            // Gives, for example, name:12: message. The steps gathered so far are dropped with the
            // local script.
            result.error = name + ":" + std::to_string(lineNumber) + ": " + error.message;
            return result;
        }
    }
    result.script = std::move(script);
    return result;
}

ParseResult LoadScript(const std::filesystem::path& file)
{
    // A folder opens as a stream that reads nothing, which would play as an empty script.
    std::error_code ignored;
    std::ifstream stream;
    // A folder leaves the stream closed, so it ends in the same error as a file that cannot be
    // opened. Binary mode keeps carriage returns, which Tokenize skips.
    if (!std::filesystem::is_directory(file, ignored))
        stream.open(file, std::ios::binary);
    if (!stream.is_open() || !stream) {
        ParseResult result;
        result.error = file.string() + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseScript(text.str(), file.string());
}

} // namespace script
