// A gift received in the real main scene, drawn through EGL: the received window with the 3D box in
// the focused device's colours, opened now, and the opened window with the box opened and the rewards
// granted. On a desktop no gift ad is ever offered, so the test raises the gift as the ad policy does
// when one has been watched.
#include "data/save/PlayerData.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/buttons/UIButton.h"
#include "hud/modals/UIGiftPanelModalOpened.h"
#include "hud/modals/UIGiftPanelModalReceived.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <filesystem>

namespace {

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

class GiftWindowRenderTest : public HeadlessGameTest<320, 180> { };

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
