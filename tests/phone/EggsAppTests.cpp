/*
 * Checks the phone's egg list, its footer and the hints that are bought with stars. Unlocked eggs,
 * hatchings and hints are written to the player's data first; then the app is opened and the list
 * index or a hint's buy handler is driven directly. The footer and the three hint objects are
 * shared by all eggs and show whichever one is chosen, so several tests change the index and read
 * the same objects again. Counters on the purchase messages separate a refusal from a purchase and
 * from a click without effect. The last two tests measure drawn texts and boxes.
 */
#include "phone/apps/eggs/PhoneEggScreenHint.h"
#include "phone/apps/eggs/PhoneEggsScreen.h"
#include "phone/apps/eggs/PhoneEggsScreenEgg.h"
#include "tests/phone/CatalogueAppTest.h"
#include "tests/phone/TextFit.h"

#include "data/catalogues/EggDatabase.h"
#include "data/catalogues/EggProperties.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "pet/creature/EggView.h"
#include "pet/hatching/EggHatchers.h"

#include <algorithm>
#include <vector>

namespace {

using PhoneUI::Eggs::PhoneEggScreenHint;
using PhoneUI::Eggs::PhoneEggsScreen;
using PhoneUI::Eggs::PhoneEggsScreenEgg;

class EggsAppTest : public CatalogueAppTest {
protected:
    void SetUp() override
    {
        CatalogueAppTest::SetUp();
        Messenger::Phone_Purchase_Success.Join([this] { ++successes; });
        Messenger::Phone_Purchase_Fail.Join([this] { ++failures; });
    }

    PhoneEggsScreen& Open() { return OpenApp<PhoneEggsScreen>(PhoneScreen::Eggs); }

    // Tests index this list by hint number; the purchase test confirms that position and HintIndex
    // agree.
    std::vector<PhoneEggScreenHint*> Hints(PhoneEggsScreen& screen)
    {
        return screen.gameObject().GetComponentsInChildren<PhoneEggScreenHint>(true);
    }

    // All three must hold together: a panel that is still fading, or is visible but does not take
    // input, does not count as shown.
    static bool Shown(engine::ui::CanvasGroup* panel) { return panel->alpha() == 1 && panel->interactable() && panel->blocksRaycasts(); }

    // Both panels of a hint are told apart by object name. The first match is returned, or null
    // when the hint has no group of that name.
    static engine::ui::CanvasGroup* Panel(PhoneEggScreenHint& hint, const char* name)
    {
        for (auto* group : hint.gameObject().GetComponentsInChildren<engine::ui::CanvasGroup>(true))
            if (group->gameObject().Name() == name)
                return group;
        return nullptr;
    }

    // Counts only direct children that are active, so one that stays under the parent but is
    // switched off does not add to the number.
    static int ActivePips(PhoneEggsScreen& screen)
    {
        engine::GameObject* pips = Child(screen.gameObject(), "CreaturesFound");
        int count = 0;
        for (int i = 0; i < pips->transform().childCount(); ++i)
            count += pips->transform().GetChild(i).gameObject().activeSelf() ? 1 : 0;
        return count;
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(EggsAppTest, TheListHoldsEveryAvailableEggInOrderWithSilhouettesForLockedOnes)
{
    PlayerData::Data().UnlockEgg(EggID::Plain);
    PlayerData::Data().UnlockEgg(EggID::Cool);
    PhoneEggsScreen& screen = Open();
    // At 60 frames a second this is 4 s, room for about 40 views.
    Frames(240); // every view is made, 0.1 s after the one before it

    // Built from the catalogue and not from the screen, so a missing, extra or misplaced egg shows
    // up as a difference.
    std::vector<EggID> expected;
    for (EggID id : EnumUtils<EggID>::GetValues())
        if (const EggProperties* egg = EggDatabase::Instance()->GetEgg(id); egg && egg->IsAvailableInGame())
            expected.push_back(id);
    std::sort(expected.begin(), expected.end(), [](EggID a, EggID b) { return static_cast<int>(a) < static_cast<int>(b); });
    // Two eggs were unlocked, so more than two available ones guarantee that the search for a
    // locked egg below finds one.
    ASSERT_GT(expected.size(), 2u);
    ASSERT_EQ(screen.Eggs().size(), expected.size());
    ASSERT_EQ(screen.Items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(screen.Eggs()[i]->ID(), expected[i]);
        PhoneEggsScreenEgg& item = *screen.Items()[i];
        EXPECT_EQ(item.gameObject().Name(), "[Egg: EggID." + EnumName(expected[i]) + "]");
        ASSERT_NE(item.View(), nullptr) << EnumName(expected[i]);
        const bool unlocked = expected[i] == EggID::Plain || expected[i] == EggID::Cool;
        EXPECT_EQ(item.IsSilhouette(), !unlocked) << EnumName(expected[i]);
        EXPECT_EQ(item.IsSelected(), i == 0);
    }
    EXPECT_EQ(Child(screen.gameObject(), "EggTemplate")->activeSelf(), false);

    // The first egg is unlocked: its footer; a locked egg: the locked footer.
    EXPECT_TRUE(Child(screen.gameObject(), "UnlockedPanel")->activeSelf());
    EXPECT_FALSE(Child(screen.gameObject(), "LockedPanel")->activeSelf());
    // The distance from the start turns the iterator into a list index: with the two unlocked eggs
    // at 0 and 1 it would be 2.
    const auto locked = std::find_if(expected.begin(), expected.end(), [](EggID id) { return id != EggID::Plain && id != EggID::Cool; })
        - expected.begin();
    screen.OnListIndexChanged(static_cast<int>(locked));
    EXPECT_FALSE(Child(screen.gameObject(), "UnlockedPanel")->activeSelf());
    EXPECT_TRUE(Child(screen.gameObject(), "LockedPanel")->activeSelf());
    EXPECT_TRUE(screen.Items()[static_cast<std::size_t>(locked)]->IsSelected());
    EXPECT_FALSE(screen.Items()[0]->IsSelected());
    // The selected look moves over gradually, so a second is allowed before both ends are
    // compared, with limits near 1 and 0 and not exact values.
    Frames(60);
    EXPECT_GT(screen.Items()[static_cast<std::size_t>(locked)]->SelectedInfluence(), 0.9f);
    EXPECT_LT(screen.Items()[0]->SelectedInfluence(), 0.1f);
}

TEST_F(EggsAppTest, TheFooterShowsTheHatchCountAndOnePipPerCreatureLitWhenHatched)
{
    PlayerData& data = PlayerData::Data();
    data.UnlockEgg(EggID::Plain);
    // Two hatchings of the same egg must read as 2 in the footer, whereas the pips tell which
    // creatures have been found.
    data.RegisterEggHatched(EggID::Plain);
    data.RegisterEggHatched(EggID::Plain);
    const std::vector<CreatureID> creatures = EggHatchers::GetHatcher(EggID::Plain)->CreatureIDs();
    ASSERT_GT(creatures.size(), 1u);
    // The second creature is chosen and not the first, so a footer that merely lit as many pips as
    // were found, from the left, would fail.
    data.RecordCreatureHatched(creatures[1]);
    PhoneEggsScreen& screen = Open();

    auto* count = Child(screen.gameObject(), "HatchCount")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(count->text(), "2");
    // This must stop the test on a wrong number, because the loop below takes the children by
    // index.
    ASSERT_EQ(ActivePips(screen), static_cast<int>(creatures.size()));
    engine::GameObject* pips = Child(screen.gameObject(), "CreaturesFound");
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        auto* pip = pips->transform().GetChild(static_cast<int>(i)).gameObject().GetComponent<engine::ui::Image>();
        const bool found = i == 1;
        EXPECT_EQ(pip->color(), found ? glm::vec4(1) : PhoneEggsScreen::NOT_FOUND_COLOR) << i;
        ASSERT_NE(pip->GetComponent<UIGraphicBoil>(), nullptr);
        // Colour and movement go together: only the pip of the hatched creature is white and has
        // its boil enabled, and the others keep the component switched off.
        EXPECT_EQ(pip->GetComponent<UIGraphicBoil>()->enabled(), found) << i;
    }

    // The footer is redone for the next egg: the old pips go.
    screen.OnListIndexChanged(1);
    Frame();
    // Pips left active from the first egg would make this number too large.
    EXPECT_EQ(ActivePips(screen), static_cast<int>(EggHatchers::GetHatcher(screen.Eggs()[1]->ID())->CreatureIDs().size()));
}

TEST_F(EggsAppTest, AHintCostsTwentyFiveStarsAndUnlocksTheNextOne)
{
    PlayerData& data = PlayerData::Data();
    data.UnlockEgg(EggID::Plain);
    PhoneEggsScreen& screen = Open();
    std::vector<PhoneEggScreenHint*> hints = Hints(screen);
    ASSERT_EQ(hints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hints[static_cast<std::size_t>(i)]->HintIndex(), i);
        EXPECT_EQ(hints[static_cast<std::size_t>(i)]->Cost(), PhoneEggScreenHint::HINT_COSTS[static_cast<std::size_t>(i)]);
    }
    // Each call looks the button up and reads its present state, so the same helpers serve before
    // and after a purchase.
    auto buyActive = [&](std::size_t i) { return Child(hints[i]->gameObject(), "Button_Buy")->activeSelf(); };
    auto disabledActive = [&](std::size_t i) { return Child(hints[i]->gameObject(), "Button_BuyDisabled")->activeSelf(); };
    // Hints are sold in order: the first offers its buy button, while the second shows the
    // disabled one until the first is bought.
    EXPECT_TRUE(buyActive(0));
    EXPECT_FALSE(buyActive(1));
    EXPECT_TRUE(disabledActive(1));
    EXPECT_FALSE(buyActive(2));

    // Adding the difference sets the balance to exactly 24 whatever it was, one star short of the
    // first hint.
    data.AddCurrency(24 - data.Currency());
    hints[0]->OnBuyClicked();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(data.Currency(), 24);
    EXPECT_FALSE(data.IsEggHintUnlocked(EggID::Plain, 0));
    EXPECT_TRUE(Shown(Panel(*hints[0], "BuyPanel")));

    // The 25th star makes the same click succeed, and the balance falls from 25 to 0, so the exact
    // price is enough.
    data.AddCurrency(1);
    hints[0]->OnBuyClicked();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(data.Currency(), 0);
    EXPECT_TRUE(data.IsEggHintUnlocked(EggID::Plain, 0));
    EXPECT_TRUE(Shown(Panel(*hints[0], "HintPanel")));
    EXPECT_FALSE(Shown(Panel(*hints[0], "BuyPanel")));
    EXPECT_TRUE(buyActive(1)) << "buying hint 1 opens hint 2 at once";
    EXPECT_FALSE(disabledActive(1));
    EXPECT_FALSE(buyActive(2));

    // An unlocked hint's button does nothing; the purchase was saved with the stars.
    data.AddCurrency(100);
    // With 100 stars in hand, an unchanged balance shows that the click was ignored and not
    // refused for lack of stars.
    hints[0]->OnBuyClicked();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(data.Currency(), 100);
    // Reloading drops what was only in memory. The data is fetched anew afterwards and the earlier
    // reference is not used again.
    PlayerData::Reload();
    EXPECT_TRUE(PlayerData::Data().IsEggHintUnlocked(EggID::Plain, 0));
    EXPECT_FALSE(PlayerData::Data().IsEggHintUnlocked(EggID::Plain, 1));
}

TEST_F(EggsAppTest, EachEggShowsItsOwnHintProgress)
{
    PlayerData& data = PlayerData::Data();
    data.UnlockEgg(EggID::Plain);
    // Each call opens the next hint in order, so two calls leave hints 0 and 1 open and hint 2 as
    // the one for sale.
    data.UnlockNextEggHint(EggID::Plain);
    data.UnlockNextEggHint(EggID::Plain);
    PhoneEggsScreen& screen = Open();
    std::vector<PhoneEggScreenHint*> hints = Hints(screen);
    ASSERT_EQ(screen.Eggs()[0]->ID(), EggID::Plain);
    EXPECT_TRUE(Shown(Panel(*hints[0], "HintPanel")));
    EXPECT_TRUE(Shown(Panel(*hints[1], "HintPanel")));
    EXPECT_TRUE(Shown(Panel(*hints[2], "BuyPanel")));
    EXPECT_TRUE(Child(hints[2]->gameObject(), "Button_Buy")->activeSelf());

    // No frame runs after this change, so the hints must be redone within the call. The second egg
    // has no hints opened, so only its first may be for sale.
    screen.OnListIndexChanged(1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Shown(Panel(*hints[i], "BuyPanel"))) << i;
    EXPECT_TRUE(Child(hints[0]->gameObject(), "Button_Buy")->activeSelf());
    EXPECT_FALSE(Child(hints[1]->gameObject(), "Button_Buy")->activeSelf());
}

// A hint's price reads whole: the star stands clear of its first digit, and the digits end before the
// buy button, for every price of every egg.
TEST_F(EggsAppTest, AHintsStarAndPriceStandApart)
{
    PhoneEggsScreen& screen = Open();
    Frames(2);
    ASSERT_FALSE(screen.Eggs().empty());
    for (int egg = 0; egg < static_cast<int>(screen.Eggs().size()); ++egg) {
        screen.OnListIndexChanged(egg);
        Frame();
        for (const char* hint : { "Hint1", "Hint2", "Hint3" }) {
            // Names the egg and the hint in every failure inside this block, as the checks
            // themselves only know positions.
            SCOPED_TRACE(EnumName(screen.Eggs()[egg]->ID()) + " " + hint);
            const std::string panel = std::string(hint) + "/BuyPanel/";
            const engine::ui::Text* price = TextAt(screen.transform(), panel + "Price");
            const engine::ui::RectTransform* star = BoxAt(screen.transform(), panel + "Star");
            const engine::ui::RectTransform* button = BoxAt(screen.transform(), panel + "Button_Buy");
            ASSERT_TRUE(price && star && button);
            // Without any digits there would be nothing to measure between the star and the
            // button.
            ASSERT_FALSE(price->text().empty());
            // The span of the drawn digits is used and not the text's box, since a box may be
            // wider than what is in it.
            const auto [left, right] = DrawnSpan(*price);
            EXPECT_LE(star->GetWorldCorners()[2].x, left) << "the star covers the first digit of " << price->text();
            // Corner 0 is the button's left edge and corner 2 the star's right one. With the star
            // ending at 1.0 and the button starting at 1.7, digits from 1.1 to 1.6 pass.
            EXPECT_LE(right, button->GetWorldCorners()[0].x) << price->text() << " runs under the button";
        }
    }
}

// In every language every egg's name, description and hints stay in their boxes.
TEST_F(EggsAppTest, EveryEggsTextsFitTheirBoxesInEveryLanguage)
{
    PhoneEggsScreen& screen = Open();
    Frames(2);
    ASSERT_FALSE(screen.Eggs().empty());
    const engine::Transform& within = screen.transform();
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        // The language is set before the eggs are gone through, so each egg is chosen, and its
        // texts measured, under that language.
        Localizer::SetLanguage(language);
        for (int egg = 0; egg < static_cast<int>(screen.Eggs().size()); ++egg) {
            screen.OnListIndexChanged(egg);
            Frame();
            // This test buys no hints, yet their texts are measured inside HintPanel all the same,
            // so a hint that is too long is found without paying for it.
            for (const char* path : { "Title", "Description", "Hint1/HintPanel/Text", "Hint2/HintPanel/Text", "Hint3/HintPanel/Text" }) {
                const engine::ui::Text* text = TextAt(within, path);
                ASSERT_NE(text, nullptr) << path;
                EXPECT_EQ(TextSpill(*text), "") << EnumName(screen.Eggs()[egg]->ID()) << " in language " << language;
            }
        }
    }
}

} // namespace
