// A gift received in the real main scene, drawn through EGL: the received window with the 3D box in
// the focused device's colours, opened now, and the opened window with the box opened and the rewards
// granted. On a desktop no gift ad is ever offered, so the test raises the gift as the ad policy does
// when one has been watched.
#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "data/save/PlayerData.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/buttons/UIButton.h"
#include "hud/modals/UIGiftPanelModalOpened.h"
#include "hud/modals/UIGiftPanelModalReceived.h"
#include "tests/app/PngFiles.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 180;

void ExpectMatchesReference(const engine::Image& image, const std::string& name)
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

template<typename T> T* LiveWindow()
{
    for (T* window : engine::FindObjectsOfType<T>())
        if (!window->gameObject().IsDestroyRequested())
            return window;
    return nullptr;
}

UIButton* ButtonNamed(engine::GameObject& root, const std::string& name)
{
    for (UIButton* button : root.GetComponentsInChildren<UIButton>(true))
        if (button->gameObject().Name() == name)
            return button;
    return nullptr;
}

class GiftWindowRenderTest : public RuntimeTest {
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
};

} // namespace

TEST_F(GiftWindowRenderTest, AReceivedGiftOpenedNowShowsTheBoxOpeningAndGrantsItsRewards)
{
    engine::input::ScriptedInputBackend& input = engine::input::ScriptedInputBackend::Install();
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);
    PlayerData::Data().AddGifts(1);
    const int starsBefore = PlayerData::Data().Currency();

    Messenger::UI_ShowGiftReceived.Raise();
    UIGiftPanelModalReceived* received = LiveWindow<UIGiftPanelModalReceived>();
    ASSERT_NE(received, nullptr) << "the main scene's gift panel opens the received window";
    Frames(60);
    ASSERT_TRUE(received->IsInteractive());
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), "modals_gift_received");

    UIButton* openNow = ButtonNamed(received->gameObject(), "OpenNowButton");
    ASSERT_NE(openNow, nullptr);
    openNow->FireClickEvent();
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 0);
    EXPECT_EQ(PlayerData::Data().GiftsOpened(), 1);
    UIGiftPanelModalOpened* opened = LiveWindow<UIGiftPanelModalOpened>();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->Result().success);
    ASSERT_FALSE(opened->Result().itemReceipts.empty());
    const GiftResult result = opened->Result();

    // The box opens 1 s in; the rows come 2.3 s later; then the window waits for a tap.
    Frames(30 * 4);
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), "modals_gift_opened");
    for (int i = 0; i < 90 && !opened->IsWaitingForTap(); ++i)
        Frame();
    ASSERT_TRUE(opened->IsWaitingForTap());
    input.KeyDown(engine::input::KeyCode::Space);
    Frame();
    input.KeyUp(engine::input::KeyCode::Space);
    Frames(30 * 3);
    EXPECT_EQ(LiveWindow<UIGiftPanelModalOpened>(), nullptr) << "the window has gone after the tap";
    int stars = 0;
    int gifts = 0;
    for (const ItemReceipt& receipt : result.itemReceipts) {
        if (receipt.ItemType() == ItemReceipt::Type::Stars)
            stars += receipt.Count();
        else if (receipt.ItemType() == ItemReceipt::Type::Gifts)
            gifts += receipt.Count();
    }
    EXPECT_EQ(PlayerData::Data().Currency(), starsBefore + stars) << "the gift's stars were granted by the record, once";
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), gifts);
}
