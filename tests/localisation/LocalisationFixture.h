#pragma once

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerUserData.h"
#include "localisation/SystemLanguage.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// The test run's in-memory preferences (no saved language), no device language and, once LoadCsv
// has run, a term table built from the given CSV.
class LocalisationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        _preferences = &TestRun::Current().prefs();
        Brackle::Localisation::SystemLanguage::SetOverride(std::string());
        Localizer::SetData(std::make_unique<Brackle::Localisation::LocalizerData>());
    }

    // Installs the table of `csv`; the CSV must import.
    static void LoadCsv(std::string_view csv)
    {
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(csv));
        Localizer::SetData(std::move(data));
    }

    engine::MemoryPreferences& Preferences() { return *_preferences; }

private:
    engine::MemoryPreferences* _preferences = nullptr;
};
