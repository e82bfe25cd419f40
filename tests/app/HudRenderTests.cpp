// The HUD over the real main scene with every read-out shown, drawn through EGL at a size where its
// panels can be read, and compared with a reference picture within a tolerance.
#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/panels/UIPlayerCurrencyPanel.h"
#include "hud/panels/UIPlayerMoodPanel.h"
#include "pet/CreatureDataContainer.h"
#include "tests/app/PngFiles.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int FRAME_WIDTH = 960;
constexpr int FRAME_HEIGHT = 540;

class HudRenderTest : public RuntimeTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_WIDTH, FRAME_HEIGHT); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        engine::Screen::SetSize(FRAME_WIDTH, FRAME_HEIGHT);
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        RegisterGameTypes();
        ConfigureServices(std::filesystem::path("/nonexistent/services.conf"), false);
        WireGameRun();
    }

    static void ExpectMatchesReference(const engine::Image& image, const std::string& name)
    {
        WritePng(image, std::filesystem::path(APP_TEST_OUTPUT) / (name + ".png"));
        const auto referencePath = std::filesystem::path(APP_TEST_REFERENCES) / (name + ".png");
        if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1")
            WritePng(image, referencePath);
        auto reference = ReadPng(referencePath);
        ASSERT_TRUE(reference) << "missing reference " << referencePath;
        ASSERT_EQ(image.width(), reference->width());
        ASSERT_EQ(image.height(), reference->height());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const auto& a = image.pixels()[i];
            const auto& b = reference->pixels()[i];
            if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
                ++differing;
        }
        EXPECT_LE(differing, image.pixels().size() / 100) << name << ": the picture is in " << APP_TEST_OUTPUT;
    }
};

} // namespace

// A player past the tutorial's first steps: three slots, the stars of its level-ups and 42 more, an egg in the focused slot; a grant
// of 12 stars is being announced in the item column.
TEST_F(HudRenderTest, TheHudShowsTheStarsLevelMoodGoalListCarouselAndAnItemRow)
{
    PlayerData& player = PlayerData::Data();
    while (player.GetDeviceSlotsVisibleCount() < 3 && player.PlayerLevel() < 20)
        player.AddExperience(1'000'000);
    player.AddCurrency(42);
    player.SetProgressFlag(ProgressFlag::Hatched_A_Zof);
    player.SetProgressFlag(ProgressFlag::Ready_For_Phone);
    player.SetProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
    player.SetProgressFlag(ProgressFlag::Ready_For_Goal_List);
    CreatureDataContainer(player.CurrentDevicesData().GetSlot(0).creatureData).Init(EggID::Plain);
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);

    const auto counters = engine::FindObjectsOfType<UIPlayerCurrencyPanel>();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters.front()->ShownValue(), player.Currency());
    const auto moods = engine::FindObjectsOfType<UIPlayerMoodPanel>();
    ASSERT_EQ(moods.size(), 1u);
    EXPECT_EQ(moods.front()->Mood(), UIPlayerMoodPanel::MOOD_EGG);

    player.AddCurrency(12);
    Messenger::UI_ShowItemInHUD.Raise(ItemReceipt::Stars(12));
    Frames(60);
    EXPECT_EQ(counters.front()->ShownValue(), player.Currency()) << "the row sets the counter to the balance";
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), "hud_panels");
}
