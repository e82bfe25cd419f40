#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

class LocalizerUtils {
public:
    // Appends one list of cells per CSV row to `output`.
    static void ParseCSV(std::string_view csv, std::vector<std::vector<std::string>>& output);
};

} // namespace Brackle::Localisation
