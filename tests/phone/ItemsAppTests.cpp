/*
 * Checks the items app on a phone whose focused slot holds a hatched creature: what its rows show,
 * what using an item does, and how the texts sit and read. Tests set the creature's record and the
 * item counts, open the app, press a row's use control, and compare the live data with the saved
 * data. The order matters, because Open is what finds the screen and Row needs its rows. Two
 * helpers work out the colour behind a text and the contrast between two colours, for the
 * legibility check.
 */
#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"
#include "tests/support/SaveWrites.h"

#include "data/progression/ItemReceipt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "pet/device/DeviceManager.h"

#include <cmath>

namespace {

using PhoneUI::Items::PhoneItemsScreen;
using PhoneUI::Items::PhoneItemsScreenConsumableRow;

// The phone over a scene whose focused slot holds a hatched creature, opened on the items app.
class ItemsAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
        // The creature is reached through the device in focus, the same one Record later finds by
        // its index. It is initialised as an egg before it is hatched.
        creature = &DeviceManager::Instance()->CurrentDevice()->Data()->CreatureRecord();
        creature->Init(EggID::Plain);
        creature->Hatch(CreatureID::Default);
    }

    // The phone opens on the items app through the reviver's path, the one way in besides home.
    void Open()
    {
        phone->ShowItemsReviver();
        Frames(60);
        screen = phone->gameObject().GetComponentInChildren<PhoneItemsScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Rows().size(), 3u);
    }

    PhoneItemsScreenConsumableRow& Row(ConsumableItemID id)
    {
        // Rows are found by item and not by position. If none matches, the test is marked failed
        // and the first row is returned, only because a reference has to be; Open has already made
        // sure that there are three.
        for (PhoneItemsScreenConsumableRow* row : screen->Rows())
            if (row->ItemID() == id)
                return *row;
        ADD_FAILURE() << "no row";
        return *screen->Rows()[0];
    }

    // Items are handed over as a receipt, so Give adds to what is owned and does not set it.
    static void Give(ConsumableItemID id, int count) { PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(id, count)); }
    static int Owned(ConsumableItemID id) { return PlayerData::Data().GetConsumableItemCount(id); }
    // The record is looked up by the focused device's index at each call, so a test holds no
    // reference across hiding and reopening the phone.
    PlayerCreatureData& Record() { return Slot(DeviceManager::Instance()->CurrentDevice()->Data()->DeviceIndex()).creatureData; }

    Phone* phone = nullptr;
    PhoneItemsScreen* screen = nullptr;
    CreatureDataContainer* creature = nullptr;
};

TEST_F(ItemsAppTest, TheRowsFollowTheCountsAndTheCreaturesState)
{
    Open();
    EXPECT_EQ(screen->Rows()[0]->ItemID(), ConsumableItemID::Double) << "in the items' order";
    PhoneItemsScreenConsumableRow& revive = Row(ConsumableItemID::Revive);
    EXPECT_EQ(revive.CountText()->text(), "x 0");
    EXPECT_EQ(revive.CountText()->color(), PhoneItemsScreenConsumableRow::COLOR_NONE);
    EXPECT_FALSE(revive.UseShown());

    // The creature is made dead before the item is given, so both conditions for the use control
    // are met by the one frame that follows.
    Record().failState = CreatureFailState::Dead;
    Give(ConsumableItemID::Revive, 1);
    Frame();
    EXPECT_EQ(revive.CountText()->text(), "x 1");
    EXPECT_EQ(revive.CountText()->color(), PhoneItemsScreenConsumableRow::COLOR_NORMAL);
    EXPECT_TRUE(revive.UseShown()) << "a dead creature takes a revive";
    // The pop is caught part way: the scale is read a few frames after the count changed, while it
    // still differs from 1.
    Frames(3);
    EXPECT_NE(revive.CountText()->transform().localScale().x, 1.f) << "the count pops";

    Give(ConsumableItemID::Double, 2);
    // The doubler is owned now, so its hidden control comes from the kind of item and not from a
    // count of zero; the health row has been given nothing.
    Frame();
    EXPECT_FALSE(Row(ConsumableItemID::Double).UseShown()) << "the doubler is never used from the phone";
    EXPECT_FALSE(Row(ConsumableItemID::Health).UseShown());
}

// The colour drawn right behind the middle of a row's graphic: the last image before it in drawing
// order whose rectangle holds that point, tinted by the middle of its picture.
glm::vec4 ColourBehind(const PhoneItemsScreenConsumableRow& row, const engine::ui::Graphic& graphic)
{
    // Opposite corners averaged give the middle of the rectangle, in world units.
    const auto middleOf = [](const engine::ui::Graphic& of) {
        const auto corners = of.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) / 2.f;
    };
    const glm::vec2 middle = middleOf(graphic);
    // Opaque black stands in when no image lies behind the graphic.
    glm::vec4 behind(0, 0, 0, 1);
    // The list is walked in drawing order up to the graphic itself, and each match replaces the
    // one before, so the nearest image behind it is what remains. Colours are replaced and not
    // blended, so a translucent image counts with its own colour alone.
    for (const engine::ui::Graphic* drawn : row.gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
        if (drawn == &graphic)
            break;
        const auto* image = dynamic_cast<const engine::ui::Image*>(drawn);
        const auto corners = drawn->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        if (!image || !image->enabled() || middle.x < corners[0].x || middle.x > corners[2].x || middle.y < corners[0].y
            || middle.y > corners[2].y)
            continue;
        // White is the neutral factor: an image without a sprite or texture keeps its plain
        // colour.
        glm::vec4 picture(1);
        if (const engine::Sprite* sprite = image->sprite(); sprite && sprite->texture()) {
            // The rectangle holds its low corner in x and y and its high corner in z and w, so the
            // averages give the centre of the sprite within its texture, which may hold more than
            // this sprite.
            const glm::vec4 uv = sprite->uvRect();
            picture = sprite->texture()->GetPixelBilinear((uv.x + uv.z) / 2, (uv.y + uv.w) / 2);
        }
        behind = image->color() * picture;
    }
    return behind;
}

// The contrast ratio of two colours by their relative luminance (sRGB), 1 (none) to 21.
float Contrast(const glm::vec4& a, const glm::vec4& b)
{
    // Each channel is first turned from its sRGB value into linear light, then weighted, with
    // green counting most. The weights add up to 1, so white has luminance 1 and black 0.
    const auto luminance = [](const glm::vec4& colour) {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21 and equal colours give 1. A grey of 0.5 has a luminance of
    // about 0.214, so against white it gives 1.05 / 0.264, about 4.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(ItemsAppTest, TheCountsReadAgainstWhatIsDrawnBehindThem)
{
    // A revive is given and no health item, so the two rows read below cover a count with
    // something in it and one without.
    Give(ConsumableItemID::Revive, 1);
    Open();
    for (ConsumableItemID id : { ConsumableItemID::Revive, ConsumableItemID::Health }) {
        const PhoneItemsScreenConsumableRow& row = Row(id);
        SCOPED_TRACE(row.CountText()->text());
        // At least the ratio asked of large text.
        EXPECT_GE(Contrast(row.CountText()->color(), ColourBehind(row, *row.CountText())), 3.f);
    }
}

TEST_F(ItemsAppTest, EachItemWorksOnTheFocusedCreatureInTheStepThatSpendsIt)
{
    struct Case {
        ConsumableItemID item;
        CreatureFailState fail;
        CreatureMood mood;
        bool takes;
    };
    // Each item meets a creature it works on and at least one it refuses: a revive needs a dead
    // creature, and a health item needs a living one that is not happy.
    const Case cases[] = {
        { ConsumableItemID::Revive, CreatureFailState::Dead, CreatureMood::Sad, true },
        { ConsumableItemID::Revive, CreatureFailState::None, CreatureMood::Sad, false },
        { ConsumableItemID::Health, CreatureFailState::None, CreatureMood::Sad, true },
        { ConsumableItemID::Health, CreatureFailState::None, CreatureMood::Happy, false },
        { ConsumableItemID::Health, CreatureFailState::Dead, CreatureMood::Sad, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.item) + " on " + EnumName(c.fail) + "/" + EnumName(c.mood));
        // The phone is hidden at the start of the first case and after an item was taken, but
        // still open after a refusal, so it is closed here only when needed. The frames then let
        // it settle before the next opening.
        if (phone->CurrentState() != Phone::State::Hidden)
            phone->HideFast();
        Frames(90);
        // The state is set while the phone is away, so the row is checked as it stands on opening
        // and not after a later change.
        Record().failState = c.fail;
        Record().Happiness = c.mood;
        Give(c.item, 1);
        Open();
        PhoneItemsScreenConsumableRow& row = Row(c.item);
        EXPECT_EQ(row.UseShown(), c.takes);
        const int before = Owned(c.item);
        // Cleared after the opening, so that the count of sounds below concerns the press alone.
        sounds.clear();
        row.OnUseClicked();
        // No frame runs between the press and these checks, so the spending, the saving and the
        // effect all have to happen within the press itself.
        EXPECT_EQ(Owned(c.item), c.takes ? before - 1 : before);
        EXPECT_EQ(Saved().GetConsumableItemCount(c.item), Owned(c.item)) << "the spend is saved";
        if (!c.takes) {
            EXPECT_EQ(Record().failState, c.fail) << "a refused item changes nothing";
            continue;
        }
        EXPECT_EQ(Count("item_used_from_phone"), 1);
        EXPECT_EQ(Record().failState, CreatureFailState::None) << "it works at once, not after the row's delay";
        if (c.item == ConsumableItemID::Health) {
            EXPECT_FLOAT_EQ(creature->GetCreatureStat(CreatureStat::Fun), 1);
        }
        EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(0).creatureData.failState, CreatureFailState::None);
        // A use that works also puts the phone away by itself; a refusal has already left the loop
        // above, so this is not asked of it.
        Frames(90);
        EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden) << "the phone goes away quickly";
    }
}

// What an item's use spends, counts and does reaches the store in one write: a stop between writes
// can neither take the item from a creature left as it was nor count a use without taking the item.
TEST_F(ItemsAppTest, AnItemsUseIsOneWriteWithItsFlagGoalAndEffect)
{
    struct Case {
        ConsumableItemID item;
        CreatureFailState fail;
        ProgressFlag flag;
        GoalType goal;
    };
    const Case cases[] = {
        { ConsumableItemID::Revive, CreatureFailState::Dead, ProgressFlag::Item_Revive_Used, GoalType::Item_Revive_Used },
        { ConsumableItemID::Health, CreatureFailState::None, ProgressFlag::Item_Health_Used, GoalType::Item_Health_Used },
    };
    SaveWrites writes;
    // The slot is taken as a plain number, so the reading function below can use it on a stored
    // save without touching the live device.
    const std::size_t slot = static_cast<std::size_t>(DeviceManager::Instance()->CurrentDevice()->Data()->DeviceIndex());
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.item));
        if (phone->CurrentState() != Phone::State::Hidden)
            phone->HideFast();
        Frames(90);
        Record().failState = c.fail;
        Record().Happiness = CreatureMood::Sad;
        // A low value leaves room for the effect: with the need already full, a health item would
        // change nothing that could be compared.
        Record().GetTimedValue(CreatureStat::Fun)->SetValue(0.1);
        Give(c.item, 1);
        Open();
        // Hands over a label, a function that boils a stored save down to numbers, and the action
        // whose writes are watched.
        writes.ExpectWholeOrNone(
            EnumName(c.item),
            [&c, slot](const PlayerData& stored) -> std::vector<long long> {
                // The reading goes through a copy, so the stored save handed in is left as it was.
                PlayerData record = stored;
                PlayerCreatureData& creature = record.CurrentDevicesData().GetSlot(static_cast<int>(slot)).creatureData;
                // Everything the use touches is put in one list of whole numbers: the count, the
                // flag, the goal, the fail state and the need. The need is a fraction, so it is
                // kept to six places by scaling, 0.1 becoming 100000. An effect added to an item's
                // use is covered only if it is added here too.
                return { record.GetConsumableItemCount(c.item), record.HasProgressFlag(c.flag), record.GetGoalValue(c.goal),
                    static_cast<long long>(creature.failState), std::llround(creature.GetTimedValue(CreatureStat::Fun)->Value() * 1e6) };
            },
            [&] { Row(c.item).OnUseClicked(); });
    }
}

TEST_F(ItemsAppTest, AnItemSpentWhileThePhoneClosesStillWorks)
{
    Record().failState = CreatureFailState::Dead;
    Give(ConsumableItemID::Revive, 1);
    phone->ShowItemsReviver();
    // A single frame is run and not the whole opening, because the row to focus on is held only
    // for a moment.
    Frame();
    screen = phone->gameObject().GetComponentInChildren<PhoneItemsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowToFocusOn(), ConsumableItemID::Revive) << "the reviver's path holds the revive row";
    Frames(60);
    EXPECT_EQ(screen->RowToFocusOn(), ConsumableItemID::None) << "and lets it go after a moment";
    Row(ConsumableItemID::Revive).OnUseClicked();
    // The phone is sent away straight after the press, with no frame between, so nothing that
    // waits for the row to stay open could still carry out the effect.
    phone->HideFast();
    Frames(90);
    EXPECT_EQ(Owned(ConsumableItemID::Revive), 0);
    EXPECT_EQ(Record().failState, CreatureFailState::None) << "the item taken is the item given";
}

// In every language each row's name, description and three-digit count stay in their boxes, and
// the boxes clear the picture, the count's badge and the use control beside them.
TEST_F(ItemsAppTest, EveryRowsTextsFitBesideItsCountAndUseControl)
{
    // 999 of each item makes every count three digits wide, the case the badge has to hold.
    for (ConsumableItemID id : { ConsumableItemID::Double, ConsumableItemID::Revive, ConsumableItemID::Health })
        Give(id, 999);
    Open();
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        // The language changes under an app that is already open, and the frame lets the rows take
        // their new texts before they are measured.
        Localizer::SetLanguage(language);
        Frame();
        for (PhoneItemsScreenConsumableRow* row : screen->Rows()) {
            const engine::Transform& within = row->transform();
            const engine::ui::Text* name = TextAt(within, "Name");
            const engine::ui::Text* description = TextAt(within, "Description");
            // The boxes are dereferenced in the checks below, so a missing or renamed object stops
            // the test here.
            ASSERT_TRUE(name && description && BoxAt(within, "CountBadge") && BoxAt(within, "Icon") && BoxAt(within, "UseEnabled")
                && BoxAt(within, "UseDisabled"));
            // TextSpill gives an empty string when the text stays within its box, so a failure
            // prints what ran over.
            EXPECT_EQ(TextSpill(*name), "") << "language " << language;
            EXPECT_EQ(TextSpill(*description), "") << "language " << language;
            const engine::ui::Text* count = TextAt(within, "CountBadge/Count");
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->text(), "x 999");
            EXPECT_EQ(TextSpill(*count), "");
            // The enabled and the disabled control are both checked, whichever is on show, so the
            // texts stay clear when the row changes state. The boxes are compared here; that the
            // letters stay in them was settled above.
            for (const char* control : { "Icon", "CountBadge", "UseEnabled", "UseDisabled" }) {
                EXPECT_FALSE(Overlap(name->rectTransform(), *BoxAt(within, control))) << control;
                EXPECT_FALSE(Overlap(description->rectTransform(), *BoxAt(within, control))) << control;
            }
        }
    }
}

} // namespace
