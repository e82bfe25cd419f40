// The HUD over the real main scene with every read-out shown, drawn through EGL at a size where its
// panels can be read, and compared with a reference picture within a tolerance.
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/panels/UIPlayerCurrencyPanel.h"
#include "hud/panels/UIPlayerMoodPanel.h"
#include "pet/CreatureDataContainer.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <filesystem>

namespace {

class HudRenderTest : public HeadlessGameTest<960, 540> { };

} // namespace

// A player past the tutorial's first steps: three slots, the stars of its level-ups and 42 more, an egg in the focused slot; a grant
// of 12 stars is being announced in the item column.
TEST_F(HudRenderTest, TheHudShowsTheStarsLevelMoodGoalListCarouselAndAnItemRow)
{
    ReadyAPlayerPastTheFirstSteps();
    PlayerData& player = PlayerData::Data();
    player.AddCurrency(42);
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
