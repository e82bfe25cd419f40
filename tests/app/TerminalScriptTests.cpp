// What a player's terminal shows of a plain session: nothing, apart from one line for each thing the
// machine lacks. The program runs as a player starts it (warnings and errors only on the terminal).
#include "tests/app/ScriptRun.h"
#include "tests/services/StandIns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// With the consent question answered, on the save of a hatched creature: the script opens the eggs,
// creatures and photos apps and quits.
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

// A first start with no network: the consent service cannot be asked, and the terminal says so in
// one line; why it failed is for the log file. The services refuse every connection, as a machine
// offline does.
TEST(TerminalScriptTest, AFirstStartWithoutTheNetworkPrintsOneLineOfIt)
{
    StandIns standIns({ "consent=refused", "codes=refused", "social=refused" });
    ASSERT_TRUE(standIns.Started());
    ScriptRun::Options options;
    options.size = "640x360";
    options.arguments = { "--services", standIns.ServicesFile().string() };
    options.consent = "";
    options.launch = true;
    options.verbose = false;
    ScriptRun run = ScriptRun::PlayText("wait 15s\nquit\n", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(Lines(run.Output()), std::vector<std::string> { "[W] [GDPR] Playing offline: the consent service cannot be reached" })
        << run.Output();
    std::ifstream file(run.DataFolder() / "zofzof.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(log, "[I] [GDPR] isgdpr failed: "), 1u) << log;
    EXPECT_EQ(Count(log, "[GDPR] Showing the consent popup"), 1u) << log;
}
