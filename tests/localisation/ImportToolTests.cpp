/*
 * Runs the import tool as a separate process on files in a temporary folder and judges it by its
 * exit code and by the JSON file it leaves behind. Each test writes its input with Write, starts
 * the tool with Run and compares what Read returns with a table built in this process by
 * LocalizerData. A failed import must leave the existing output byte for byte as it was.
 */
#include "localisation/LocalizerData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

using Brackle::Localisation::LocalizerData;

namespace {

constexpr const char* GOOD_CSV = "key,type,description,English,French\nlanguage/enabled,,,true,true\nmenu/title,,,Title,Titre\n";

class ImportTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the path, so TearDown has to remove it.
        _folder = std::filesystem::temp_directory_path() / ("zofzof-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }

    void TearDown() override { std::filesystem::remove_all(_folder); }

    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // tool started next sees the whole text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name, std::ios::binary) << text; }

    std::string Read(const std::string& name)
    {
        std::ifstream stream(_folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }

    int Run(const std::string& csv, const std::string& output)
    {
        // The quotes keep the shell from splitting paths at blanks.
        std::string command = std::string("'") + LOCALISATION_IMPORT_TOOL + "' '" + (_folder / csv).string() + "' '"
            + (_folder / output).string() + "' >/dev/null 2>&1";
        // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which cannot pass for the success code 0.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path _folder;
};

TEST_F(ImportTool, WritesTheTableOfTheCsv)
{
    Write("terms.csv", GOOD_CSV);
    ASSERT_EQ(Run("terms.csv", "localizer_data.json"), 0);
    LocalizerData expected;
    ASSERT_TRUE(expected.SetTableDataWithCSV(GOOD_CSV));
    EXPECT_EQ(Read("localizer_data.json"), expected.ToJson());
}

TEST_F(ImportTool, KeepsTheMissingTermSettingOfTheExistingTable)
{
    LocalizerData existing;
    existing.SetMissingTermMode(Localizer::MissingTermMode::CustomString);
    existing.SetMissingTermCustomString("(todo)");
    Write("localizer_data.json", existing.ToJson());
    Write("terms.csv", GOOD_CSV);
    ASSERT_EQ(Run("terms.csv", "localizer_data.json"), 0);
    auto imported = LocalizerData::FromJson(Read("localizer_data.json"));
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->GetMissingTermMode(), Localizer::MissingTermMode::CustomString);
    EXPECT_EQ(imported->GetMissingTermCustomString(), "(todo)");
    // The CSV has two rows below its header, but language/enabled is a setting of the languages
    // and not counted as a term, which leaves menu/title.
    EXPECT_EQ(imported->Table().Terms().size(), 1u);
}

TEST_F(ImportTool, FailedImportLeavesTheTableUntouchedAndFails)
{
    Write("terms.csv", GOOD_CSV);
    ASSERT_EQ(Run("terms.csv", "localizer_data.json"), 0);
    std::string before = Read("localizer_data.json");
    // An empty text, a header whose first column is not "key", and one whose second column is not
    // "type".
    for (const char* bad : { "", "name,type\nx,y\n", "key,kind\nx,y\n" }) {
        Write("bad.csv", bad);
        EXPECT_NE(Run("bad.csv", "localizer_data.json"), 0) << bad;
        EXPECT_EQ(Read("localizer_data.json"), before) << bad;
    }
    EXPECT_NE(Run("missing.csv", "localizer_data.json"), 0);
    // The content is the same CSV that imported above, so only the file's extension can make the
    // tool refuse it.
    Write("terms.xlsx", GOOD_CSV);
    EXPECT_NE(Run("terms.xlsx", "localizer_data.json"), 0);
    EXPECT_EQ(Read("localizer_data.json"), before);
}

} // namespace
