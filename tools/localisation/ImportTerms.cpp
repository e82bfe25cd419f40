// localisation_import CSV OUTPUT: builds the packaged term table OUTPUT (JSON) from the authored CSV.
// The missing-term settings already in OUTPUT are kept. A CSV that cannot be imported leaves OUTPUT
// untouched and fails the command.

#include "engine/core/Log.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerImporter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::LocalizerImporter;

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames, so a reader never sees half a table.
bool WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream)
            return false;
        stream << text;
        if (!stream.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3) {
        std::cerr << "usage: localisation_import TERMS.csv OUTPUT.json\n";
        return 2;
    }
    LocalizerImporter::CsvFilePath = arguments[1];
    std::filesystem::path output = arguments[2];
    if (!LocalizerImporter::CanImportFromCSV()) {
        std::cerr << "localisation_import: " << LocalizerImporter::CsvFilePath << " is not a readable .csv or .txt file\n";
        return 1;
    }

    LocalizerData asset;
    std::optional<std::string> previous = ReadFile(output);
    if (previous) {
        std::string error;
        if (auto existing = LocalizerData::FromJson(*previous, &error)) {
            asset = std::move(*existing);
        } else {
            engine::Log::Warning(
                "[Localizer] " + output.string() + " could not be read (" + error + "); its missing-term settings start from the defaults");
        }
    }

    if (!LocalizerImporter::ImportCsvFile(asset)) {
        std::cerr << "localisation_import: " << LocalizerImporter::CsvFilePath << " could not be imported\n";
        return 1;
    }

    std::string json = asset.ToJson();
    if (previous && *previous == json) {
        // Unchanged: only mark it as up to date for the build.
        std::error_code error;
        std::filesystem::last_write_time(output, std::filesystem::file_time_type::clock::now(), error);
        return 0;
    }
    if (!WriteFile(output, json)) {
        std::cerr << "localisation_import: could not write " << output << "\n";
        return 1;
    }
    std::cout << "localisation_import: " << asset.Table().Terms().size() << " terms in " << asset.Table().Languages().size()
              << " languages written to " << output << "\n";
    return 0;
}
