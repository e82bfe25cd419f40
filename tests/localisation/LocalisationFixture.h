#pragma once

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerUserData.h"
#include "localisation/SystemLanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// A fresh in-memory preferences store, no saved language, no device language and, once LoadCsv has
// run, a term table built from the given CSV. Everything is put back afterwards.
class LocalisationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto preferences = std::make_unique<engine::MemoryPreferences>();
        _preferences = preferences.get();
        engine::Platform::SetPreferences(std::move(preferences));
        Brackle::Localisation::SystemLanguage::SetOverride(std::string());
        Localizer::SetData(std::make_unique<Brackle::Localisation::LocalizerData>());
    }

    void TearDown() override
    {
        Localizer::OnLanguageChangedInternalEvent.Clear();
        Localizer::OnLanguageChangedEvent.Clear();
        Localizer::SetData(nullptr);
        Brackle::Localisation::SystemLanguage::SetOverride(std::nullopt);
        engine::Platform::Reset();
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
