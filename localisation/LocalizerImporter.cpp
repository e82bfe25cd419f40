/*
 * Checks and reads the authored CSV, hands its text to a LocalizerData, and builds spreadsheet
 * addresses. The settings are static, so they must be filled in before a check, an import or an
 * address call. ImportCsvFile raises the importing flag while it reads and builds the table, and
 * lowers it on both return paths.
 */
#include "localisation/LocalizerImporter.h"

#include "engine/core/Log.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerData.h"

#include <fstream>
#include <iterator>

namespace Brackle::Localisation {

namespace {

std::string WithDocument(std::string_view path)
{
    // With the document ID "abc", "/spreadsheets/d/DOC_ID" becomes the host followed by
    // "/spreadsheets/d/abc".
    std::string url = LocalizerImporter::GoogleSheetHost + std::string(path);
    InvariantText::ReplaceAll(url, LocalizerImporter::GOOGLE_SHEET_DOC_ID_SEARCH, LocalizerImporter::GoogleSheetDocumentID);
    return url;
}

} // namespace

bool LocalizerImporter::CanImportFromCSV()
{
    if (CsvFilePath.empty())
        return false;
    // With an error_code, a failed file query gives false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(CsvFilePath, error))
        return false;
    // Lower-cased so that "TERMS.CSV" passes too.
    std::string extension = InvariantText::ToLower(CsvFilePath.extension().string());
    return extension == ".csv" || extension == ".txt";
}

bool LocalizerImporter::CanImportFromGoogleSheet() { return !GoogleSheetDocumentID.empty(); }

bool LocalizerImporter::CanImportSomething() { return CanImportFromCSV() || CanImportFromGoogleSheet(); }

bool LocalizerImporter::ImportCsvFile(LocalizerData& asset)
{
    _isImporting = true;
    // Binary mode hands the line endings to SetTableDataWithCSV as they stand in the file.
    std::ifstream stream(CsvFilePath, std::ios::binary);
    if (!stream) {
        engine::Log::Error("[Localizer] Could not read the CSV file '" + CsvFilePath.string() + "'");
        _isImporting = false;
        return false;
    }
    std::string csv((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    bool imported = asset.SetTableDataWithCSV(csv);
    _isImporting = false;
    return imported;
}

std::string LocalizerImporter::GoogleSheetUrl() { return WithDocument("/spreadsheets/d/DOC_ID"); }

std::string LocalizerImporter::GoogleSheetCsvUrl() { return WithDocument("/spreadsheets/d/DOC_ID/export?format=csv"); }

void LocalizerImporter::ImportGoogleSheet() { engine::Log::Error("[Localizer] RUNTIME IMPORTING HAS NOT BEEN IMPLEMENTED"); }

} // namespace Brackle::Localisation
