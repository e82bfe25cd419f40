#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/SystemLanguage.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// A runtime driven frame by frame, no device language and a term table built from the given CSV, for
// Localizer components on scene objects.
class LocalizerComponentFixture : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        Brackle::Localisation::SystemLanguage::SetOverride(std::string());
        Localizer::SetData(std::make_unique<Brackle::Localisation::LocalizerData>());
    }

    static void LoadCsv(std::string_view csv)
    {
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(csv));
        Localizer::SetData(std::move(data));
    }

    // A Localizer added after the components it serves; `prepare` sets its authored fields before it
    // wakes, as a template would.
    template<typename Prepare> static Localizer& AddLocalizer(engine::GameObject& object, Prepare prepare)
    {
        auto localizer = std::make_unique<Localizer>();
        prepare(*localizer);
        return static_cast<Localizer&>(object.Attach(std::move(localizer)));
    }
    static Localizer& AddLocalizer(engine::GameObject& object)
    {
        return AddLocalizer(object, [](Localizer&) { });
    }
};
