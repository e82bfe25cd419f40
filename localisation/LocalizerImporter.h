#pragma once

#include "localisation/Forward.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Imports the authored CSV into the term table asset at build time. Its settings exist only where the
// table is authored; in the game they are empty.
class LocalizerImporter {
public:
    static constexpr std::string_view GOOGLE_SHEET_DOC_ID_SEARCH = "DOC_ID";

    static inline std::filesystem::path CsvFilePath;
    static inline std::string GoogleSheetDocumentID;
    // The spreadsheet service's address, without a trailing '/'.
    static inline std::string GoogleSheetHost;

    static bool IsImporting() { return _isImporting; }
    static float GoogleSheetProgress() { return _googleSheetProgress; }

    // The CSV file exists and ends in ".csv" or ".txt".
    static bool CanImportFromCSV();
    static bool CanImportFromGoogleSheet();
    static bool CanImportSomething();

    // Reads CsvFilePath and replaces the asset's table with it; false (logged) when the file cannot be
    // read or its table cannot be built, in which case the asset keeps its table.
    static bool ImportCsvFile(LocalizerData& asset);

    static std::string GoogleSheetUrl();
    static std::string GoogleSheetCsvUrl();
    // Importing while the game runs is not supported; logs an error.
    static void ImportGoogleSheet();

private:
    static inline bool _isImporting = false;
    static inline float _googleSheetProgress = 0.0f;
};

} // namespace Brackle::Localisation
