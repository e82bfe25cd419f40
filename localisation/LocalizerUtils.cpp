/*
 * Runs a CSV parser over one text in three steps: construct, parse into the caller's rows,
 * dispose.
 */
#include "localisation/LocalizerUtils.h"

#include "localisation/CSVParser.h"

namespace Brackle::Localisation {

void LocalizerUtils::ParseCSV(std::string_view csv, std::vector<std::vector<std::string>>& output)
{
    CSVParser parser(csv);
    parser.Parse(output);
    parser.Dispose();
}

} // namespace Brackle::Localisation
