// The play script format: what each line reads as, the errors that name their line, durations, dates
// and the zones' offsets.
#include "app/script/Script.h"
#include "app/script/ScriptClock.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono;
using script::Button;
using script::ParseScript;
using script::Step;
using Kind = script::Step::Kind;

namespace {

// Reads one line under the fixed name "t.script". The checks here do not stop the test, since a
// function that returns a value cannot use ASSERT_*. After a failure the caller goes on with a
// default Step, so its own checks may fail as well; the first message is the one to read.
Step ParseOne(const std::string& line)
{
    auto result = ParseScript(line, "t.script");
    EXPECT_TRUE(result.script) << line << ": " << result.error;
    // The missing script is tested first, so that steps is not read from an empty result. A line
    // holding only a comment parses but gives no step, and fails here too.
    if (!result.script || result.script->steps.size() != 1) {
        ADD_FAILURE() << line << " did not give one step";
        return {};
    }
    return result.script->steps.front();
}

// Builds an instant from UTC calendar fields without asking for a time zone, so the expected
// values do not depend on the code under test or on the machine's zone. Nothing here checks the
// date: pass one that exists.
engine::Instant Utc(int year, unsigned month, unsigned day, int hour, int minute = 0)
{
    const sys_days date { std::chrono::year { year } / std::chrono::month { month } / std::chrono::day { day } };
    return date + hours { hour } + minutes { minute };
}

} // namespace

// Fields a row leaves out take the defaults below and are compared as well: "wait 3 frames" also
// has to give seconds 0 and the left button, so a parser that fills in a field of another step is
// caught.
TEST(ScriptFormatTest, EachStepReadsAsWritten)
{
    struct Case {
        const char* line;
        Kind kind;
        int frames = 0;
        double seconds = 0;
        Button button = Button::Left;
    };
    // A press keeps its count in frames: "press centre 33 times" gives 33 and a bare "press
    // centre" gives 1. A hold without a duration has seconds 0 and lasts until a release.
    // Durations come out in seconds, so 1m30s is 60 + 30 = 90 and 250ms is 0.25. Both spellings of
    // centre name one button, and a carriage return at the end of a line is dropped.
    const Case cases[] = {
        { "wait 3 frames", Kind::WaitFrames, 3 },
        { "wait 1 frame", Kind::WaitFrames, 1 },
        { "wait 2.5s", Kind::WaitSeconds, 0, 2.5 },
        { "wait 1m30s", Kind::WaitSeconds, 0, 90 },
        { "wait 250ms", Kind::WaitSeconds, 0, 0.25 },
        { "press right", Kind::Press, 1, 0, Button::Right },
        { "press centre 33 times", Kind::Press, 33, 0, Button::Centre },
        { "press left 1 time", Kind::Press, 1, 0, Button::Left },
        { "press centre", Kind::Press, 1, 0, Button::Centre },
        { "press center", Kind::Press, 1, 0, Button::Centre },
        { "press back", Kind::Press, 1, 0, Button::Back },
        { "hold left for 2s", Kind::Hold, 0, 2, Button::Left },
        { "hold centre", Kind::Hold, 0, 0, Button::Centre },
        { "shake 1.5s", Kind::Shake, 0, 1.5 },
        { "noise 3s", Kind::Noise, 0, 3 },
        { "type Ada", Kind::Type },
        { "quit", Kind::Quit },
        { "   press left   # a comment after the step", Kind::Press, 1, 0, Button::Left },
        { "press left\r", Kind::Press, 1, 0, Button::Left },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Step step = ParseOne(c.line);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.frames, c.frames);
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.button, c.button);
        EXPECT_EQ(step.line, 1);
    }
}

TEST(ScriptFormatTest, TouchesGoToPointsStepsAndNamedObjects)
{
    const Step pixels = ParseOne("touch down 160 90.5");
    // The point is optional and must be there before the checks below look into it.
    ASSERT_TRUE(pixels.target.point);
    EXPECT_FLOAT_EQ(pixels.target.point->x, 160);
    EXPECT_FLOAT_EQ(pixels.target.point->y, 90.5f);
    EXPECT_FALSE(pixels.target.point->xPercent);

    // A percentage is kept as written, 25 and not 0.25, with a flag for each axis. The flags alone
    // tell 25% from 25 pixels.
    const Step percent = ParseOne("touch down 50% 25%");
    ASSERT_TRUE(percent.target.point);
    EXPECT_TRUE(percent.target.point->xPercent && percent.target.point->yPercent);
    EXPECT_FLOAT_EQ(percent.target.point->y, 25);

    // The name needs quotes because it holds a space. A target is either a point or an object's
    // name, so the point stays empty here.
    const Step named = ParseOne("touch down on \"Device (Clone)/BatteryTab/tab\"");
    EXPECT_EQ(named.kind, Kind::TouchDown);
    EXPECT_FALSE(named.target.point);
    EXPECT_EQ(named.target.object, "Device (Clone)/BatteryTab/tab");

    // These lines have to be parsed as one script: a move or an up on its own is refused, because
    // the parser tracks whether the touch is down.
    auto script = ParseScript("touch down on tab\ntouch move by 0 -40 over 0.5s\ntouch move 10 10\ntouch up\n", "t.script");
    ASSERT_TRUE(script.script) << script.error;
    const auto& steps = script.script->steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].target.object, "tab");
    // The word "by" makes the numbers a step from where the touch is, so -40 is allowed here,
    // while a coordinate of -4 for a touch down is an error. Without "by", as in the next move,
    // they are a place.
    EXPECT_TRUE(steps[1].target.relative);
    EXPECT_FLOAT_EQ(steps[1].target.point->y, -40);
    EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
    EXPECT_FALSE(steps[2].target.relative);
    EXPECT_EQ(steps[3].kind, Kind::TouchUp);
    EXPECT_FALSE(steps[3].target.point) << "an up without a point lets go where the touch is";
    EXPECT_EQ(steps[3].line, 4);
}

TEST(ScriptFormatTest, ClockZoneFilesAndRestart)
{
    EXPECT_EQ(ParseOne("clock +30h").by, hours { 30 });
    // The sign covers the whole duration: -1d6h is -(24 + 6) = -30 hours, not -24 + 6 = -18.
    EXPECT_EQ(ParseOne("clock -1d6h").by, -hours { 30 });
    // The step keeps the date's fields as they were written, not an instant.
    const Step to = ParseOne("clock to 2026-03-02 08:15");
    EXPECT_EQ(to.kind, Kind::ClockTo);
    EXPECT_EQ(to.date.year, 2026);
    EXPECT_EQ(to.date.day, 2);
    EXPECT_EQ(to.date.hour, 8);
    EXPECT_EQ(to.date.minute, 15);
    // 2028 is a leap year, so 29 February exists; the error table below refuses the same day in
    // 2027. A date without a time means midnight.
    const Step midnight = ParseOne("clock to 2028-02-29");
    EXPECT_EQ(midnight.date.hour, 0);
    EXPECT_EQ(ParseOne("clock to 2026-03-02 08:15:42").date.second, 42);
    const Step zone = ParseOne("zone Europe/Berlin");
    EXPECT_EQ(zone.text, "Europe/Berlin");
    // The zone is loaded while the script is parsed, so an unknown name is an error on its line
    // before any step plays.
    ASSERT_TRUE(zone.zone);
    EXPECT_EQ(zone.zone->Name(), "Europe/Berlin");
    EXPECT_EQ(ParseOne("zone UTC").text, "UTC");

    const Step dump = ParseOne("dump save \"out folder/save.json\"");
    EXPECT_EQ(dump.kind, Kind::DumpSave);
    // The quotes are taken off and the space inside them stays part of the path, which is kept
    // relative as written.
    EXPECT_EQ(dump.path, std::filesystem::path("out folder/save.json"));
    EXPECT_EQ(ParseOne("dump settings settings.json").kind, Kind::DumpSettings);
    EXPECT_EQ(ParseOne("screenshot shots/egg.png").path, std::filesystem::path("shots/egg.png"));

    // A plain restart shares its field with "restart after": no time away is a duration of zero,
    // not a missing value.
    EXPECT_EQ(ParseOne("restart").by, milliseconds { 0 });
    const Step later = ParseOne("restart after 30h");
    EXPECT_EQ(later.kind, Kind::Restart);
    EXPECT_EQ(later.by, hours { 30 });
}

TEST(ScriptFormatTest, CommentsAndBlankLinesKeepTheLineNumbers)
{
    auto result = ParseScript("# a first day\n\n   \n# wait\npress left # go\n\nquit\n", "day.script");
    ASSERT_TRUE(result.script) << result.error;
    ASSERT_EQ(result.script->steps.size(), 2u);
    EXPECT_EQ(result.script->steps[0].line, 5);
    // The source keeps the line's comment, though the step itself is read without it.
    EXPECT_EQ(result.script->steps[0].source, "press left # go");
    EXPECT_EQ(result.script->steps[1].line, 7);
    EXPECT_TRUE(ParseScript("", "empty.script").script) << "an empty script plays nothing";
}

// Each text must give no script at all, even when lines before the fault are well formed. The
// expected start of the message fixes the file name, the line and the wording; the rest of it may
// change freely unless the row mentions it.
TEST(ScriptFormatTest, AnErrorNamesTheFileTheLineAndTheFault)
{
    struct Case {
        const char* text;
        const char* error; // the message starts with this
        const char* mentions;
    };
    const Case cases[] = {
        { "jump", "s:1: unknown step \"jump\"", "wait, press" },
        { "wait 1 frame\nwait 3", "s:2: wait 3 needs \"frames\"", "3s" },
        { "wait 0 frames", "s:1: wait takes 1 frame or more", "" },
        { "wait soon", "s:1: \"soon\" is not a number of frames or a duration", "" },
        { "wait 2s 3s", "s:1: unexpected \"3s\" after wait", "" },
        { "wait", "s:1: wait needs frames or a duration", "" },
        { "press left 3", "s:1: press left takes a count of presses: press left 3 times", "" },
        { "press left 0 times", "s:1: press left takes a count of presses", "" },
        { "press left twice", "s:1: press left takes a count of presses", "" },
        { "press middle", "s:1: \"middle\" is not a button", "left, centre, right or back" },
        { "release left", "s:1: the left button is not held", "" },
        { "hold left\n\nhold left", "s:3: the left button is held already", "" },
        { "hold right\npress right", "s:2: the right button is held; release it first", "" },
        { "hold left for 0s", "s:1: hold takes a duration longer than nothing", "" },
        { "touch move 1 2", "s:1: touch move needs a touch down before it", "" },
        { "touch up", "s:1: touch up needs a touch down before it", "" },
        { "touch down 1 1\ntouch down 2 2", "s:2: the touch is down already", "" },
        { "touch down 10", "s:1: touch down needs the point's y", "" },
        { "touch down 120% 3", "s:1: \"120%\" is not an x coordinate", "" },
        { "touch down -4 3", "s:1: \"-4\" is not an x coordinate", "" },
        { "touch down on \"tab", "s:1: a quoted name has no closing \"", "" },
        { "touch down on", "s:1: touch down needs an object's name", "" },
        { "touch down by 1 1", "s:1: \"by\" is not an x coordinate", "" },
        { "touch sideways", "s:1: touch takes down, move or up", "" },
        { "touch down 1 1\ntouch move by 2 x", "s:2: \"x\" is not a y step", "" },
        { "clock 30h", "s:1: clock takes +DURATION, -DURATION or to DATE", "" },
        { "clock +30 hours", "s:1: \"30\" is not a duration", "" },
        { "clock to 2026-02-30", "s:1: \"2026-02-30\" with that time is not a date", "" },
        { "clock to 2027-02-29", "s:1: \"2027-02-29\" with that time is not a date", "" },
        { "clock to 2026-13-01", "s:1: \"2026-13-01\" with that time is not a date", "" },
        { "clock to 2026-03-01 24:00", "s:1: \"2026-03-01\" with that time is not a date", "" },
        { "clock to 2026-03-01 8:00", "s:1: \"8:00\" is not a time", "" },
        { "clock to 1969-12-31", "s:1: \"1969-12-31\" with that time is not a date between 1970 and 2100", "" },
        { "clock to 3/1/2026", "s:1: \"3/1/2026\" is not a date", "" },
        { "zone Mars/Olympus_Mons", "s:1: unknown time zone \"Mars/Olympus_Mons\"", "Europe/Berlin" },
        { "zone ../../etc/passwd", "s:1: unknown time zone", "" },
        { "zone /etc/localtime", "s:1: unknown time zone", "" },
        { "dump everything x.json", "s:1: dump takes save or settings", "" },
        { "dump save", "s:1: dump needs a file", "" },
        { "screenshot", "s:1: screenshot needs a file", "" },
        { "restart after -1h", "s:1: \"-1h\" is not a duration", "" },
        { "restart now", "s:1: unexpected \"now\" after restart", "" },
        { "quit now", "s:1: unexpected \"now\" after quit", "" },
        { "type", "s:1: type needs the text to type", "double quotes" },
        { "type \"\"", "s:1: type needs some text to type", "" },
        { "type two words", "s:1: unexpected \"words\" after type", "" },
        { "shake 0s", "s:1: shake takes a duration longer than nothing", "" },
        { "noise", "s:1: noise needs a duration", "" },
        { "\"press\" left", "s:1: a line starts with a step's name", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = ParseScript(c.text, "s");
        EXPECT_FALSE(result.script);
        // Searching backwards from position 0 can only match at the very start, so 0 means that
        // the message begins with the expected text.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        // An empty text is found in every string, so rows with "" pass this check without asking
        // for more.
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
}

TEST(ScriptFormatTest, ARestartLetsGoOfWhatWasHeld)
{
    EXPECT_TRUE(ParseScript("hold left\ntouch down 1 1\nrestart\nhold left\ntouch down 2 2\n", "s").script);
}

TEST(ScriptFormatTest, AMissingFileIsAClearError)
{
    auto result = script::LoadScript("/nonexistent/first-day.script");
    EXPECT_FALSE(result.script);
    // The message has no line number, as no line was read.
    EXPECT_EQ(result.error, "/nonexistent/first-day.script: cannot read the script");

    // A folder opens as a stream that reads nothing; it is no empty script.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    auto fromFolder = script::LoadScript(folder);
    EXPECT_FALSE(fromFolder.script);
    EXPECT_EQ(fromFolder.error, folder.string() + ": cannot read the script");
}

// Units must go from the largest to the smallest, each at most once, and a number without a unit
// is refused.
TEST(ScriptDurationTest, UnitsAddUpFromTheLargest)
{
    struct Case {
        const char* text;
        std::optional<long long> milliseconds;
    };
    // 1h1m1s1ms is 3,600,000 + 60,000 + 1,000 + 1 = 3,661,001 ms. "1s1m" has its units in the
    // wrong order and "1h1h" repeats one. "0s" is a duration here; steps such as hold and shake
    // refuse it on their own. "40000d" is well formed but too long. A sign is not part of a
    // duration: clock reads it before.
    const Case cases[] = {
        { "30h", 108'000'000 },
        { "1d6h", 108'000'000 },
        { "500ms", 500 },
        { "1m30s", 90'000 },
        { "2.5s", 2'500 },
        { "1.5h", 5'400'000 },
        { "0s", 0 },
        { "1h1m1s1ms", 3'661'001 },
        { "", std::nullopt },
        { "h", std::nullopt },
        { "30", std::nullopt },
        { "1s1m", std::nullopt },
        { "1h1h", std::nullopt },
        { "1x", std::nullopt },
        { "1.2.3s", std::nullopt },
        { "-1s", std::nullopt },
        { "1 s", std::nullopt },
        { "40000d", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto duration = script::ParseDuration(c.text);
        // Stops the test when only one side has a value, so that the comparison below does not
        // read an empty optional.
        ASSERT_EQ(duration.has_value(), c.milliseconds.has_value());
        if (duration) {
            EXPECT_EQ(duration->count(), *c.milliseconds);
        }
    }
}

TEST(ScriptClockTest, AZoneKnowsItsOffsetsAcrossDaylightSaving)
{
    std::string error;
    auto berlin = script::TimeZone::Load("Europe/Berlin", error);
    ASSERT_TRUE(berlin) << error;
    auto york = script::TimeZone::Load("America/New_York", error);
    ASSERT_TRUE(york) << error;
    struct Case {
        // Points into the zones loaded above, which must outlive the table.
        const script::TimeZone* zone;
        engine::Instant at;
        int offsetHours;
    };
    // The rows come in pairs around each change: one second before 01:00 UTC the old offset still
    // holds, and at 01:00 exactly the new one does. An offset is what is added to UTC, so New
    // York's are negative. The row for 2099 checks that summer time is still known far ahead.
    const Case cases[] = {
        { &*berlin, Utc(2026, 1, 15, 12), 1 },
        { &*berlin, Utc(2026, 7, 15, 12), 2 },
        // Summer time starts at 01:00 UTC on the last Sunday of March.
        { &*berlin, Utc(2026, 3, 29, 1) - seconds { 1 }, 1 },
        { &*berlin, Utc(2026, 3, 29, 1), 2 },
        { &*berlin, Utc(2026, 10, 25, 1) - seconds { 1 }, 2 },
        { &*berlin, Utc(2026, 10, 25, 1), 1 },
        { &*york, Utc(2026, 1, 15, 12), -5 },
        { &*york, Utc(2026, 7, 15, 12), -4 },
        { &*berlin, Utc(2099, 7, 1, 0), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone->Name() + " " + std::to_string(system_clock::to_time_t(c.at)));
        EXPECT_EQ(c.zone->OffsetAt(c.at), hours { c.offsetHours });
    }
    EXPECT_EQ(script::TimeZone::Utc().OffsetAt(Utc(2026, 7, 15, 12)), seconds { 0 });
}

// Turning local time into an instant is the harder direction: when the clocks change, a local time
// may name no instant or two. The rows cover both, along with a day that is not in the calendar.
TEST(ScriptClockTest, ALocalTimeNamesOneInstantOrAClearError)
{
    std::string error;
    auto berlin = script::TimeZone::Load("Europe/Berlin", error);
    ASSERT_TRUE(berlin) << error;
    struct Case {
        script::LocalDateTime local;
        std::optional<engine::Instant> instant;
    };
    // 08:00 in Berlin is 07:00 UTC in March, at one hour ahead, and 06:00 UTC in July, at two. On
    // 29 March 03:00 is the first time after the gap and equals 01:00 UTC. On 25 October the first
    // 02:30 is still summer time, 00:30 UTC; the second would be 01:30 UTC.
    const Case cases[] = {
        { { 2026, 3, 2, 8, 0, 0 }, Utc(2026, 3, 2, 7) },
        { { 2026, 7, 1, 8, 0, 0 }, Utc(2026, 7, 1, 6) },
        // The clocks skip 02:00..03:00 on 2026-03-29.
        { { 2026, 3, 29, 2, 30, 0 }, std::nullopt },
        { { 2026, 3, 29, 3, 0, 0 }, Utc(2026, 3, 29, 1) },
        // 02:30 comes twice on 2026-10-25: the first one is taken.
        { { 2026, 10, 25, 2, 30, 0 }, Utc(2026, 10, 25, 0, 30) },
        { { 2026, 2, 30, 0, 0, 0 }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.local.month) + "-" + std::to_string(c.local.day) + " " + std::to_string(c.local.hour));
        // Cleared for each row, so that a message left by an earlier one cannot pass for this
        // row's error.
        error.clear();
        auto instant = berlin->FromLocal(c.local, error);
        ASSERT_EQ(instant.has_value(), c.instant.has_value()) << error;
        if (instant)
            EXPECT_EQ(*instant, *c.instant);
        else
            EXPECT_FALSE(error.empty());
    }
    error.clear();
    EXPECT_FALSE(berlin->FromLocal({ 2026, 3, 29, 2, 30, 0 }, error));
    EXPECT_NE(error.find("does not exist in Europe/Berlin"), std::string::npos) << error;
    // This also pins the default start of a script to noon UTC on 1 March 2026.
    EXPECT_EQ(script::TimeZone::Utc().FromLocal({ 2026, 3, 1, 12, 0, 0 }, error), script::DefaultScriptStart());
}

// Code that reads a zone by switching TZ would have to put it back, or later local times in this
// process would change. Both states are tried, as they are restored differently: a value is set
// again, an unset variable is removed.
TEST(ScriptClockTest, ReadingAZoneLeavesTheProcessZoneAsItWas)
{
    setenv("TZ", "Asia/Tokyo", 1);
    std::string error;
    ASSERT_TRUE(script::TimeZone::Load("Europe/Berlin", error)) << error;
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
    unsetenv("TZ");
    ASSERT_TRUE(script::TimeZone::Load("Europe/Berlin", error)) << error;
    // An empty TZ would not do: getenv would then return a pointer to an empty string, not null.
    EXPECT_EQ(std::getenv("TZ"), nullptr);
}
