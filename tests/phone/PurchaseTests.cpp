/*
 * Checks the purchase standing, the purchase flash and the player panel's number formats with
 * literal values, without a scene or any frames. The tests share no state.
 */
#include "phone/shell/PhonePlayerPanel.h"
#include "phone/shop/PhonePurchaseFlash.h"
#include "phone/shop/PhonePurchaseState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PhonePurchaseStateTest, TheFirstStandingThatHoldsIsShown)
{
    struct Case {
        PhonePurchaseFacts facts;
        PhonePurchaseState expected;
    };
    // The second flag outranks the level too: level 1 of 12 still gives Select. Level 12 of 12 is
    // enough to buy, and level 3 of 5 is locked even with the last flag off, so the level is
    // judged before the sale.
    const std::vector<Case> cases = {
        // In use beats everything, even an item above the player's level.
        { { true, true, 1, 12, true }, PhonePurchaseState::InUse },
        { { false, true, 1, 12, false }, PhonePurchaseState::Select },
        // Level 11 of 12: locked although it is for sale and affordable.
        { { false, false, 11, 12, true }, PhonePurchaseState::LockedUntilLevel },
        { { false, false, 12, 12, true }, PhonePurchaseState::Buy },
        { { false, false, 20, 0, false }, PhonePurchaseState::NotForSale },
        { { false, false, 3, 5, false }, PhonePurchaseState::LockedUntilLevel },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecidePurchaseState(c.facts), c.expected) << static_cast<int>(c.expected);
}

TEST(PhonePurchaseFlashTest, EachRestartTurnsTheOtherWayAndSettlesStraightAndWhite)
{
    PhonePurchaseFlash flash;
    flash.Settle();
    EXPECT_FLOAT_EQ(flash.Rotation(), 0);
    EXPECT_FLOAT_EQ(flash.Scale(), 1);
    flash.Restart({ 1, 0, 0, 1 });
    EXPECT_FLOAT_EQ(flash.Rotation(), -30) << "the first pop turns against the starting side";
    EXPECT_FLOAT_EQ(flash.Scale(), 0.5f);
    EXPECT_EQ(flash.Color(), glm::vec4(1, 0, 0, 1));
    // The side flips on each Restart, from -30 to 30, with no Settle between.
    flash.Restart({ 1, 1, 1, 1 });
    EXPECT_FLOAT_EQ(flash.Rotation(), 30);

    // The starting scale comes from the settings: 0.4 here, 0.5 by default.
    PhonePurchaseFlash wobble({ 30, 2, 0.4f, 1.1f, 0.4f });
    wobble.Restart({ 1, 1, 1, 1 });
    EXPECT_FLOAT_EQ(wobble.Scale(), 0.4f);
}

TEST(PhonePlayerPanelTest, TheBalanceHasThreeDigitsAndProgressIsTruncated)
{
    EXPECT_EQ(PhonePlayerPanel::FormatCurrency(5), "005");
    EXPECT_EQ(PhonePlayerPanel::FormatCurrency(1234), "1234");
    EXPECT_EQ(PhonePlayerPanel::FormatFraction(7, 24), "7/24");
    EXPECT_EQ(PhonePlayerPanel::FormatPercent(7, 24), "29%");
    // A total of 0 must give 0%, not a division by zero. Above, 7 / 24 is 29.17 percent and loses
    // its fraction.
    EXPECT_EQ(PhonePlayerPanel::FormatPercent(0, 0), "0%");
    EXPECT_EQ(PhonePlayerPanel::FormatPercent(24, 24), "100%");
}

} // namespace
