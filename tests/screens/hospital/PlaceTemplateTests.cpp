#include "tests/screens/hospital/PlaceSceneTest.h"

#include "engine/core/Log.h"

namespace {

class PlaceTemplateTest : public PlaceSceneTest { };

} // namespace

// Every picture, animation and reference the places' templates name is there: opening each place and
// playing it for a while logs no warning or error.
TEST_F(PlaceTemplateTest, ThePlacesOpenWithoutAComplaint)
{
    struct OpenCase {
        const char* name;
        std::function<void(ScreenManager&)> open;
        Screens shown;
    };
    const OpenCase cases[] = {
        { "the map", [](ScreenManager& screens) { screens.GoToMap(MapNodeID::Graveyard); }, Screens::Map },
        { "the hospital with its nurse", [](ScreenManager& screens) { screens.GoToScreen(Screens::Hospital); }, Screens::Hospital },
        { "the graveyard", [](ScreenManager& screens) { screens.GoToScreen(Screens::Graveyard); }, Screens::Graveyard },
    };
    for (const OpenCase& place : cases) {
        SCOPED_TRACE(place.name);
        engine::LogCapture log;
        place.open(ScreensOf(DeviceAt(0)));
        EXPECT_EQ(ScreensOf(DeviceAt(0)).CurrentScreenID(), place.shown);
        EXPECT_EQ(LabelOf(Shown(DeviceAt(0))), "other") << "a placeholder stands in for the place";
        Frames(60);
        for (const auto& entry : log.Entries())
            EXPECT_TRUE(entry.level != engine::LogLevel::Warning && entry.level != engine::LogLevel::Error) << entry.message;
    }
}
