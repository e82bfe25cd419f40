#pragma once

namespace Brackle::Localisation {

class LocalizerCore {
public:
    // The library's start-up hook, run once before the first scene loads: reports a missing term
    // table and, on a first run (no saved language choice), picks the device language.
    static void Initialize();
};

} // namespace Brackle::Localisation
