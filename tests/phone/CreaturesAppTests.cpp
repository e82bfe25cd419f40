/*
 * Checks the phone's creature list against the catalogue and the player's data. The tests open the
 * app through the fixture, let frames run, then drive the screen by calling its handlers directly
 * and read the outcome from the items and from named child objects. What the player has hatched is
 * recorded before the app is opened, so the screen is built from it. One test follows the list,
 * its footer and the way to the history and back; the other measures the texts in every language.
 */
#include "phone/apps/creaturehistory/CreatureHistoryScreen.h"
#include "phone/apps/creatures/PhoneCreaturesScreen.h"
#include "phone/apps/creatures/PhoneCreaturesScreenCreature.h"
#include "tests/phone/CatalogueAppTest.h"
#include "tests/phone/TextFit.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <vector>

namespace {

using PhoneUI::Creatures::PhoneCreaturesScreen;
using PhoneUI::Creatures::PhoneCreaturesScreenCreature;

class CreaturesAppTest : public CatalogueAppTest {
protected:
    PhoneCreaturesScreen& Open() { return OpenApp<PhoneCreaturesScreen>(PhoneScreen::Creatures); }
};

TEST_F(CreaturesAppTest, TheListHoldsEverySpeciesWithSilhouettesUntilHatchedAndTheFooterFollowsTheCursor)
{
    std::vector<CreatureID> expected;
    // The wanted list is built from the catalogue itself, without ids that have no entry or are
    // not available in the game, so a new species needs no change here.
    for (CreatureID id : EnumUtils<CreatureID>::GetValues())
        if (const CreatureProperties* creature = CreatureDatabase::Instance()->GetCreature(id); creature && creature->IsAvailableInGame())
            expected.push_back(id);
    std::sort(expected.begin(), expected.end(), [](CreatureID a, CreatureID b) { return static_cast<int>(a) < static_cast<int>(b); });
    // Indices 0 and 1 serve below as the hatched and the unhatched species, so a shorter list must
    // stop the test here.
    ASSERT_GT(expected.size(), 2u);
    PlayerData& data = PlayerData::Data();
    data.RecordCreatureHatched(expected[0]);
    // Recorded twice on purpose: the footer must then read 2, which counts hatchings and not
    // species.
    data.RecordCreatureHatched(expected[0]);

    PhoneCreaturesScreen& screen = Open();
    Frames(400);
    ASSERT_EQ(screen.Creatures().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        PhoneCreaturesScreenCreature& item = *screen.Items()[i];
        EXPECT_EQ(screen.Creatures()[i]->ID(), expected[i]);
        EXPECT_EQ(item.gameObject().Name(), "[Creature: " + EnumName(expected[i]) + "]");
        ASSERT_NE(item.View(), nullptr) << EnumName(expected[i]);
        EXPECT_EQ(item.IsSilhouette(), i != 0) << EnumName(expected[i]);
    }

    EXPECT_TRUE(Child(screen.gameObject(), "UnlockedPanel")->activeSelf());
    EXPECT_FALSE(Child(screen.gameObject(), "LockedPanel")->activeSelf());
    EXPECT_EQ(Child(screen.gameObject(), "HatchCount")->GetComponent<engine::ui::Text>()->text(), "2");
    EXPECT_EQ(Child(screen.gameObject(), "TradedCount")->GetComponent<engine::ui::Text>()->text(), "0");
    const int difficulty = screen.Creatures()[0]->Difficulty();
    // A difficulty of 2 wants stars 0 and 1 white and star 2 in UNLIT_COLOR.
    for (int star = 0; star < 3; ++star) {
        auto* image = Child(screen.gameObject(), "Star" + std::to_string(star + 1))->GetComponent<engine::ui::Image>();
        EXPECT_EQ(image->color(), star < difficulty ? glm::vec4(1) : PhoneCreaturesScreen::UNLIT_COLOR) << star;
    }

    // Index 1 has no recorded hatching, so moving there must swap the two footer panels as well as
    // the selection.
    screen.OnListIndexChanged(1);
    EXPECT_EQ(screen.CreatureIndex(), 1);
    EXPECT_FALSE(Child(screen.gameObject(), "UnlockedPanel")->activeSelf());
    EXPECT_TRUE(Child(screen.gameObject(), "LockedPanel")->activeSelf());
    EXPECT_TRUE(screen.Items()[1]->IsSelected());
    EXPECT_FALSE(screen.Items()[0]->IsSelected());

    // The history button opens the history, whose back leads here again.
    screen.OnHistoryButtonPressed();
    Frames(40);
    // The cast gives null when any other kind of screen is current, so it is itself the check of
    // where the button led.
    auto* history = dynamic_cast<PhoneUI::CreatureHistory::CreatureHistoryScreen*>(phone->ScreenManager()->CurrentScreen());
    ASSERT_NE(history, nullptr);
    history->OnBackButtonPressed();
    Frames(40);
    EXPECT_NE(dynamic_cast<PhoneCreaturesScreen*>(phone->ScreenManager()->CurrentScreen()), nullptr);
}

// In every language every species' name and description stay in their boxes.
TEST_F(CreaturesAppTest, EverySpeciesTextsFitTheirBoxesInEveryLanguage)
{
    PhoneCreaturesScreen& screen = Open();
    Frames(2);
    ASSERT_FALSE(screen.Creatures().empty());
    const engine::Transform& within = screen.transform();
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        Localizer::SetLanguage(language);
        for (int creature = 0; creature < static_cast<int>(screen.Creatures().size()); ++creature) {
            screen.OnListIndexChanged(creature);
            // A frame runs after each change of species, before its texts are measured.
            Frame();
            for (const char* path : { "Title", "Description" }) {
                const engine::ui::Text* text = TextAt(within, path);
                ASSERT_NE(text, nullptr) << path;
                EXPECT_EQ(TextSpill(*text), "") << EnumName(screen.Creatures()[creature]->ID()) << " in language " << language;
            }
        }
    }
}

} // namespace
