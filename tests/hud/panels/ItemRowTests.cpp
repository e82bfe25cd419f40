/*
 * Checks item rows twice over: on their own, made by CreateRow under a bare column, and in the
 * authored HUD, where a raised message leads to a row that shows, hides and is destroyed. Time
 * passes only through Frame and Frames, with Seconds turning seconds into frames at 30 a second,
 * so values read between two calls belong to one exact frame.
 */
#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/AvatarItemProperties.h"
#include "data/progression/ItemReceipt.h"
#include "data/progression/PlayerItemData.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "hud/items/UIItemRow.h"
#include "hud/items/UIItemRowAvatar.h"
#include "hud/items/UIItemRowConsumable.h"
#include "hud/items/UIItemRowStars.h"
#include "hud/panels/UIPlayerCurrencyPanel.h"
#include "hud/panels/UIPlayerItemsPanel.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "tests/hud/panels/PanelsTest.h"

#include <map>

namespace {

class ItemRowTest : public PanelsTest {
protected:
    engine::Transform& Column()
    {
        engine::GameObject& column = Element("Column");
        column.SetActive(true);
        return column.transform();
    }

    // Matches component type and object name together, so "Count" as a Text and "Icon" as an Image
    // are separate lookups. The first match wins; the result is null when no object of that name
    // carries a T.
    template<typename T> static T* Child(const engine::Component& row, const std::string& name)
    {
        for (T* found : row.gameObject().GetComponentsInChildren<T>(true))
            if (found->gameObject().Name() == name)
                return found;
        return nullptr;
    }
};

TEST_F(ItemRowTest, RowsShowTheirCountNameAndIconAndPopIn)
{
    engine::Transform& column = Column();
    UIItemRow* stars = UIItemRow::CreateRow(ItemReceipt::Stars(12), column);
    ASSERT_NE(dynamic_cast<UIItemRowStars*>(stars), nullptr);
    EXPECT_EQ(Child<engine::ui::Text>(*stars, "Count")->text(), "x12");
    EXPECT_EQ(Count("item_row_show"), 1);
    // Read before a frame has run, so this is the scale CreateRow itself leaves behind.
    EXPECT_FLOAT_EQ(stars->transform().localScale().x, 0);
    // Two extra frames cover the rounding to whole frames: a SHOW_TIME of 0.25 s, for example,
    // would give 8 frames plus 2.
    Frames(Seconds(UIItemRow::SHOW_TIME) + 2);
    EXPECT_NEAR(stars->transform().localScale().x, 1, 0.001);

    UIItemRow* revive = UIItemRow::CreateRow(ItemReceipt::Consumable(ConsumableItemID::Revive, 2), column);
    ASSERT_NE(dynamic_cast<UIItemRowConsumable*>(revive), nullptr);
    EXPECT_EQ(Child<engine::ui::Text>(*revive, "Count")->text(), "x2");
    EXPECT_EQ(Child<Localizer>(*revive, "Name")->Text().Key(), PlayerItemData::GetItemNameLocKey(ConsumableItemID::Revive));
    EXPECT_EQ(Child<engine::ui::Image>(*revive, "Icon")->sprite(),
        engine::Sprite::Load(PlayerItemData::GetItemIconPath(ConsumableItemID::Revive)));
}

TEST_F(ItemRowTest, AKindWithoutARowLogsAndShowsNothing)
{
    engine::LogCapture log;
    // The capture has to exist before this call, since the error is logged during it. A type with
    // no row gives null, which callers must expect.
    EXPECT_EQ(UIItemRow::CreateRow(ItemReceipt::DeviceSkinFamily("zof"), Column()), nullptr);
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Error, "[UIGiftPanelModal] UIItemRow Type.DeviceSkinFamily has not been configured!"));
    EXPECT_EQ(Count("item_row_show"), 0);
}

// A colour item tints its icon and switches its shadow on; a sprite item shows its own picture plain.
TEST_F(ItemRowTest, AnAvatarColourItemTintsItsIconWithAShadow)
{
    const AvatarItemProperties* colour = nullptr;
    const AvatarItemProperties* sprite = nullptr;
    const AvatarDatabase& avatars = *AvatarDatabase::Instance();
    // Keeps the first item of each display mode, so the test follows the catalogue without naming
    // an ID. The assertion after the loop stops the test if either mode is absent.
    for (int i = 0; i < avatars.ItemCount(); ++i) {
        const AvatarItemProperties* item = avatars.GetItemWithIndex(i);
        if (!colour && item->IconDisplayMode() == AvatarItemProperties::IconMode::Color)
            colour = item;
        if (!sprite && item->IconDisplayMode() == AvatarItemProperties::IconMode::SpriteResource)
            sprite = item;
    }
    ASSERT_TRUE(colour && sprite);

    UIItemRow* colourRow = UIItemRow::CreateRow(ItemReceipt::Avatar(colour->ID()), Column());
    ASSERT_NE(colourRow, nullptr);
    glm::vec4 tint, shade;
    colour->GetIconColors(tint, shade);
    auto* icon = Child<engine::ui::Image>(*colourRow, "Icon");
    EXPECT_EQ(icon->color(), tint);
    auto* shadow = icon->gameObject().GetComponent<engine::ui::Shadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->enabled());
    EXPECT_EQ(shadow->effectColor(), shade);

    UIItemRow* spriteRow = UIItemRow::CreateRow(ItemReceipt::Avatar(sprite->ID()), Column());
    icon = Child<engine::ui::Image>(*spriteRow, "Icon");
    // White leaves the picture's own colours unchanged. The shadow component is still present on
    // this icon, only disabled.
    EXPECT_EQ(icon->color(), glm::vec4(1));
    EXPECT_EQ(icon->sprite(), engine::Sprite::Load(sprite->IconPath()));
    EXPECT_FALSE(icon->gameObject().GetComponent<engine::ui::Shadow>()->enabled());
}

TEST_F(ItemRowTest, HidingShrinksTheRowAndItsHeightAwayThenDestroysIt)
{
    UIItemRow* row = UIItemRow::CreateRow(ItemReceipt::Gifts(3), Column());
    ASSERT_NE(row, nullptr);
    Frames(Seconds(2));
    // Turns false once the row is destroyed, which the raw pointer cannot tell. The layout element
    // goes with the row, so its height is compared earlier, three frames into the exit.
    engine::Ref<UIItemRow> kept(row);
    auto* element = row->gameObject().GetComponent<engine::ui::LayoutElement>();
    const float height = element->preferredHeight();
    ASSERT_GT(height, 0);
    row->Hide();
    EXPECT_EQ(Count("item_row_hide"), 1);
    Frames(3);
    EXPECT_LT(element->preferredHeight(), height);
    Frames(Seconds(UIItemRow::HIDE_TIME));
    EXPECT_FALSE(kept) << "destroyed at the end of its exit";
}

// Three grants in one frame: rows at 0, 0.3 and 0.6 s, each hidden 3 s after it appeared; a grant of
// stars sets the counter to the balance without a bump.
TEST_F(ItemRowTest, TheItemColumnShowsGrantsOneByOneForThreeSecondsEach)
{
    UIPlayerItemsPanel* panel = FromHud<UIPlayerItemsPanel>();
    UIPlayerCurrencyPanel* counter = FromHud<UIPlayerCurrencyPanel>();
    ASSERT_TRUE(panel && counter);
    Frames(Seconds(2));
    PlayerData::Data().AddCurrency(12);
    const int bumpDirection = counter->RotationDirection();

    Messenger::UI_ShowItemInHUD.Raise(ItemReceipt::Stars(12));
    Messenger::UI_ShowItemInHUD.Raise(ItemReceipt::Gifts(2));
    Messenger::UI_ShowItemInHUD.Raise(ItemReceipt::DeviceSlot());
    const double start = engine::Time::TimeSinceStart();
    // Keyed by address and never dereferenced, because rows are destroyed while the loop runs. The
    // keys stay distinct: the third row appears at about 0.6 s, before the first one leaves at
    // about 3 s.
    std::map<const void*, double> shownAt;
    std::map<const void*, double> hiddenAt;
    for (int frame = 0; frame < Seconds(4.5); ++frame) {
        const double now = engine::Time::TimeSinceStart() - start;
        for (UIItemRow* row : panel->gameObject().GetComponentsInChildren<UIItemRow>(true)) {
            shownAt.try_emplace(static_cast<const void*>(row), now);
            // The pop-in also starts at scale 0, so a row counts as hidden only if it is small and
            // older than 2 s. try_emplace keeps the first such moment.
            if (row->transform().localScale().x < 0.5f && now - shownAt[static_cast<const void*>(row)] > 2)
                hiddenAt.try_emplace(static_cast<const void*>(row), now);
        }
        Frame();
    }
    ASSERT_EQ(shownAt.size(), 3u);
    std::vector<double> shown;
    for (const auto& [id, at] : shownAt) {
        shown.push_back(at);
        ASSERT_TRUE(hiddenAt.contains(id));
        // The tolerance covers the time a shrinking row takes to fall below half size, plus steps
        // of 1/30 s.
        EXPECT_NEAR(hiddenAt[id] - at, UIPlayerItemsPanel::ROW_SHOW_TIME, 0.25);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_NEAR(shown[0], 0, 0.05);
    EXPECT_NEAR(shown[1], 0.3, 0.05);
    EXPECT_NEAR(shown[2], 0.6, 0.05);
    EXPECT_EQ(counter->ShownValue(), PlayerData::Data().Currency());
    EXPECT_EQ(counter->RotationDirection(), bumpDirection) << "no bump";
    // The last row starts to leave at about 3.6 s, so the loop's 135 frames (4.5 s) reach past its
    // destruction.
    EXPECT_TRUE(panel->gameObject().GetComponentsInChildren<UIItemRow>(true).empty());
}

} // namespace
