// What a player's terminal shows of a plain session: nothing, apart from one line for each thing the
// machine lacks. The program runs as a player starts it (warnings and errors only on the terminal),
// with the consent question answered, on the save of a hatched creature; the script opens the eggs,
// creatures and photos apps and quits.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TerminalScriptTest, APlainSessionPrintsOnlyALineForEachThingTheMachineLacks)
{
    ScriptRun::Options hatch;
    hatch.size = "640x360";
    ScriptRun hatched = ScriptRun::Play("terminal-hatch.script", hatch);
    ASSERT_EQ(hatched.ExitCode(), 0) << hatched.Output();

    struct Case {
        const char* machine;
        std::vector<std::string> environment;
        std::vector<std::string> terminal;
    };
    const Case cases[] = {
        { "with a sound device", { "ALSOFT_DRIVERS=null" }, {} },
        // No such card anywhere: ALSA and OpenAL fail to open one, each in words of its own.
        { "without a sound device", { "ALSOFT_DRIVERS=alsa", "ALSA_CARD=ZofZofNoSuchCard" },
            { "[W] [Audio] Playing without sound: no sound device is available" } },
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // Each start on the hatched save as it was left, so that the phone greets each the same way.
        const std::filesystem::path data = hatched.Folder() / ("data-" + std::to_string(++copy));
        std::filesystem::copy(hatched.DataFolder(), data, std::filesystem::copy_options::recursive);
        ScriptRun::Options options;
        options.size = "640x360";
        options.dataFolder = data;
        options.verbose = false;
        options.environment = c.environment;
        ScriptRun run = ScriptRun::Play("terminal-apps.script", options);
        ASSERT_EQ(run.ExitCode(), 0) << run.Output();
        EXPECT_EQ(Lines(run.Output()), c.terminal) << run.Output();
        // The apps did open.
        run.ExpectMatchesReference("shots/eggs.png", "terminal_eggs");
        run.ExpectMatchesReference("shots/creatures.png", "terminal_creatures");
        run.ExpectMatchesReference("shots/photos.png", "terminal_photos");
    }
}
