/*
 * Opens egg selection on device 0 and checks which eggs it lists, how it marks locked ones, how
 * the selection moves and what confirming an egg stores. The fixture's Open() saves the player
 * record, builds the scene and goes to the screen, so whatever a test changes in PlayerData or in
 * the egg catalogue goes in before that call. Afterwards the tests press keys and read the result
 * from the screen's accessors, its child objects, the recorded sounds and the saved record. The
 * parameterized suites repeat one such pass over a table of cases.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/progression/GoalType.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/sequencing/ChildSequencer.h"
#include "pet/creature/EggView.h"
#include "screens/eggselect/EggSelectScreen.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

#include <algorithm>
#include <vector>

namespace {

using engine::input::KeyCode;

class EggSelectScreenTest : public ScreenSceneTest {
protected:
    static constexpr const char* TEMPLATE = "Devices/Screens/EggSelect/EggSelectScreen";

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        // The arrows' sequencers come from the foundation's types.
        RegisterFoundationTypes();
        Slot(0).deviceSkinID = DeviceDatabase::DeviceDefault;
    }

    // The scene on a saved record, device 0 on egg selection after its first frame.
    EggSelectScreen& Open()
    {
        PlayerData::Save();
        nlohmann::json references = RecordedReferences();
        references["_eggSelectScreen"] = TEMPLATE;
        manager = &MakeScreenScene(references);
        Frame();
        device = manager->GetDevice(0);
        ScreensOf(*device).GoToScreen(Screens::Egg_Select);
        Frames(2);
        auto* screen = dynamic_cast<EggSelectScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr) << LabelOf(Shown(*device));
        // Sounds made on the way here are dropped, so a test sees only those its own presses
        // cause.
        sounds.clear();
        return *screen;
    }

    // The catalogue with some eggs taken out of the game, in the run's cache in place of the file's.
    static void UseCatalogueWithout(const std::vector<EggID>& removed)
    {
        // Works on the file's own JSON and changes nothing but the availability flag, so order,
        // ids and the rest of each egg stay as in the real catalogue. An empty `removed` gives an
        // unchanged copy.
        const auto text = engine::Resources::LoadText(EggDatabase::RESOURCE_PATH);
        ASSERT_TRUE(text.has_value());
        nlohmann::json json = nlohmann::json::parse(*text);
        for (auto& egg : json["_eggs"])
            for (EggID id : removed)
                if (egg["_id"].get<int>() == static_cast<int>(id))
                    egg["_isAvailableInGame"] = false;
        auto catalogue = std::make_unique<EggDatabase>();
        JsonSerialize::Json::Overwrite(json.dump(), *catalogue);
        // The loaded catalogue is dropped before the edited one goes in under the same resource
        // path, so that later reads through EggDatabase::Instance() see the changed flags.
        EggDatabase::Unload();
        engine::RunContext::Current().Assets().Put<EggDatabase>(EggDatabase::RESOURCE_PATH, std::move(catalogue));
    }

    // Reads through Instance(), so after UseCatalogueWithout() it leaves out the removed eggs too
    // and can serve as the expected list.
    static std::vector<EggID> AvailableEggs()
    {
        std::vector<EggID> ids;
        for (const EggProperties& egg : EggDatabase::Instance()->Eggs())
            if (egg.IsAvailableInGame())
                ids.push_back(egg.ID());
        return ids;
    }

    // Keeps the screen's order, so comparing it with AvailableEggs() checks the order as well as
    // which eggs are there.
    static std::vector<EggID> ListedEggs(const EggSelectScreen& screen)
    {
        std::vector<EggID> ids;
        for (const auto& egg : screen.Eggs())
            ids.push_back(egg->EggID());
        return ids;
    }

    // Returns -1 for an egg that is not listed, which the carousel test uses as proof of absence.
    static int IndexOf(const EggSelectScreen& screen, EggID id)
    {
        for (std::size_t i = 0; i < screen.Eggs().size(); ++i)
            if (screen.Eggs()[i]->EggID() == id)
                return static_cast<int>(i);
        return -1;
    }

    // Moves the selection onto the egg with Right presses from the first egg.
    void SelectEgg(EggSelectScreen& screen, EggID id)
    {
        // The screen may open to the right of the wanted egg, so the walk goes left as well. Each
        // press has to move the index by one for the loops to end, which holds because the target
        // is known to be in the list. The sounds of the walk are cleared at the end.
        const int index = IndexOf(screen, id);
        ASSERT_GE(index, 0) << EnumName(id);
        while (screen.Index() > index)
            Press(KeyCode::LeftArrow);
        while (screen.Index() < index)
            Press(KeyCode::RightArrow);
        sounds.clear();
    }

    // `name` has to be a child of the screen that carries a CanvasGroup; its alpha tells a dimmed
    // arrow from a live one.
    static engine::ui::CanvasGroup& Arrow(EggSelectScreen& screen, const char* name)
    {
        return *screen.transform().Find(name)->gameObject().GetComponent<engine::ui::CanvasGroup>();
    }
    // The same child also carries the sequencer that animates the arrow, which is paused while the
    // arrow is dimmed.
    static ChildSequencer& Sequencer(EggSelectScreen& screen, const char* name)
    {
        return *screen.transform().Find(name)->gameObject().GetComponent<ChildSequencer>();
    }

    DeviceManager* manager = nullptr;
    Device* device = nullptr;
};

} // namespace

// One opening of the screen: the eggs taken out of the game beforehand, the egg recorded as
// hatched last, and the egg that has to be selected on arrival.
struct CarouselCase {
    const char* name;
    std::vector<EggID> outOfGame;
    EggID hatchedLast;
    EggID opensOn;
};

class EggSelectCarouselTest : public EggSelectScreenTest, public ::testing::WithParamInterface<CarouselCase> { };

TEST_P(EggSelectCarouselTest, ListsTheAvailableEggsInCatalogueOrderAndOpensOnTheEggHatchedLast)
{
    const CarouselCase& c = GetParam();
    // The catalogue and the hatched egg are both set before Open(), because the screen's list and
    // its starting index are checked without any key press.
    UseCatalogueWithout(c.outOfGame);
    PlayerData::Data().SetPreviouslyHatchedEggID(c.hatchedLast);
    EggSelectScreen& screen = Open();

    EXPECT_EQ(ListedEggs(screen), AvailableEggs());
    for (EggID removed : c.outOfGame)
        EXPECT_EQ(IndexOf(screen, removed), -1) << EnumName(removed);
    // Positions follow the place in the list, not in the catalogue: the egg at index 2 stands at
    // twice SPACING, and an egg taken out leaves no gap.
    for (std::size_t i = 0; i < screen.Eggs().size(); ++i)
        EXPECT_FLOAT_EQ(screen.Eggs()[i]->transform().localPosition().x, static_cast<float>(i) * EggSelectScreen::SPACING);
    EXPECT_EQ(screen.Index(), IndexOf(screen, c.opensOn));
    // Current and target position agree from the start, so the screen opens standing on the egg
    // instead of gliding to it.
    EXPECT_FLOAT_EQ(screen.CurrentX(), screen.TargetX());
    EXPECT_FALSE(screen.transform().Find("List/EggTemplate")->gameObject().activeSelf()) << "the template stays hidden";
}

// The third case takes out an egg other than the one hatched last, so the index has to come from
// the shortened list. In the fourth the egg hatched last is itself gone, and the selection falls
// back to Plain.
INSTANTIATE_TEST_SUITE_P(Cases, EggSelectCarouselTest,
    ::testing::Values(CarouselCase { "FirstEggByDefault", {}, EggID::Plain, EggID::Plain },
        CarouselCase { "EggHatchedLast", {}, EggID::Fire, EggID::Fire },
        CarouselCase { "EggOutOfTheGameSkipped", { EggID::Spotted }, EggID::Cool, EggID::Cool },
        CarouselCase { "HatchedLastButOutOfTheGame", { EggID::Spotted, EggID::Cool }, EggID::Cool, EggID::Plain }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EggSelectScreenTest, LockedEggsAreGreyUnderALockAndTheSelectedEggStandsRaised)
{
    PlayerData::Data().UnlockEgg(EggID::Fire);
    EggSelectScreen& screen = Open();
    for (const auto& egg : screen.Eggs()) {
        // The test unlocks Fire only; Plain counts as unlocked without any call.
        const bool unlocked = egg->EggID() == EggID::Plain || egg->EggID() == EggID::Fire;
        SCOPED_TRACE(EnumName(egg->EggID()));
        EXPECT_EQ(egg->IsUnlocked(), unlocked);
        EXPECT_EQ(egg->transform().Find("Lock")->gameObject().activeSelf(), !unlocked);
        EXPECT_EQ(egg->gameObject().Name(), "[Egg] " + EnumName(egg->EggID()));
        ASSERT_NE(egg->View(), nullptr);
        for (const auto* sprite : egg->View()->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Material* material = sprite->sharedMaterial();
            if (unlocked) {
                // A sprite of an unlocked egg may have no shared material at all, so null passes
                // here, while a locked egg's sprite needs one that carries the recolor shader and
                // the locked colour.
                EXPECT_TRUE(material == nullptr || material->shader().name() != EggSelectScreenEgg::RECOLOR_SHADER);
            } else {
                ASSERT_NE(material, nullptr);
                EXPECT_EQ(material->shader().name(), EggSelectScreenEgg::RECOLOR_SHADER);
                EXPECT_EQ(material->GetColor("_Color"), EggSelectScreenEgg::LOCKED_COLOR);
            }
        }
        // Only the container inside the egg moves: 5 up for the selected egg, which is the first
        // one here, and 5 down for the others. The egg's own position stays free for the spacing
        // along the strip.
        const float holderY = egg->transform().Find("Container")->localPosition().y;
        EXPECT_FLOAT_EQ(holderY, egg.Get() == screen.Eggs()[0].Get() ? 5.f : -5.f);
    }
}

TEST_F(EggSelectScreenTest, LeftAndRightStopAtTheEndsWithUnableAndDimTheArrowThatLeadsNowhere)
{
    EggSelectScreen& screen = Open();
    const int last = static_cast<int>(screen.Eggs().size()) - 1;
    // With three eggs or more, one step right from the first lands on an egg that has neighbours
    // on both sides, so both arrows can be live there.
    ASSERT_GE(last, 2);
    EXPECT_FLOAT_EQ(Arrow(screen, "ArrowLeft").alpha(), EggSelectScreen::ARROW_DIMMED_ALPHA);
    EXPECT_TRUE(Sequencer(screen, "ArrowLeft").IsPaused());
    EXPECT_FLOAT_EQ(Arrow(screen, "ArrowRight").alpha(), 1.f);
    EXPECT_FALSE(Sequencer(screen, "ArrowRight").IsPaused());

    // A press at the end is still answered with a sound, but index, dimming and pause have to stay
    // as they were.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(screen.Index(), 0);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_unable" });
    EXPECT_FLOAT_EQ(Arrow(screen, "ArrowLeft").alpha(), EggSelectScreen::ARROW_DIMMED_ALPHA);
    EXPECT_TRUE(Sequencer(screen, "ArrowLeft").IsPaused());

    sounds.clear();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(screen.Index(), 1);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_next" });
    EXPECT_FLOAT_EQ(Arrow(screen, "ArrowLeft").alpha(), 1.f);
    EXPECT_FALSE(Sequencer(screen, "ArrowLeft").IsPaused());
    // The raise moves with the selection: the egg just left drops to -5 and the new one rises to
    // 5.
    EXPECT_FLOAT_EQ(screen.Eggs()[0]->transform().Find("Container")->localPosition().y, -5.f);
    EXPECT_FLOAT_EQ(screen.Eggs()[1]->transform().Find("Container")->localPosition().y, 5.f);

    while (screen.Index() < last)
        Press(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(Arrow(screen, "ArrowRight").alpha(), EggSelectScreen::ARROW_DIMMED_ALPHA);
    // The walk to the end played a sound for its steps; they are cleared so that the refused press
    // alone is compared.
    sounds.clear();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(screen.Index(), last);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_unable" });
    EXPECT_TRUE(Sequencer(screen, "ArrowRight").IsPaused());
}

TEST_F(EggSelectScreenTest, TheStripGlidesToTheSelectedEggAndALongFrameLandsOnItInsteadOfOvershooting)
{
    EggSelectScreen& screen = Open();
    // The key is driven by hand instead of through Press(), so that the test decides exactly how
    // many frames pass before the position is read.
    auto& keys = engine::input::ScriptedInputBackend::Install();
    keys.KeyDown(KeyCode::RightArrow);
    Frame();
    keys.KeyUp(KeyCode::RightArrow);
    Frame();
    const float target = -EggSelectScreen::SPACING;
    ASSERT_FLOAT_EQ(screen.TargetX(), target);
    // The strip has to be under way, strictly between 0 and -SPACING, or the long frame below
    // would have no distance left to overshoot.
    const float afterPress = screen.CurrentX();
    EXPECT_LT(afterPress, 0.f);
    EXPECT_GT(afterPress, target) << "one frame of 1/30 s goes half the way";

    // At half the way per 1/30 s, a full second would amount to 15 times the way; without the
    // clamp the strip would fly far past the egg.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(screen.CurrentX(), target) << "the step is clamped at the whole way";
    // The strip itself follows in steps of 0.05 s.
    Frame(0.06f);
    Frame(0.06f);
    // CurrentX() reached the target in the long frame already. The transform is checked separately
    // because it trails that value, and each 0.06 s frame is longer than one of its steps.
    EXPECT_FLOAT_EQ(screen.transform().Find("List")->localPosition().x, target);
}

TEST_F(EggSelectScreenTest, CenterOnALockedEggIsRefusedAndSavesNothing)
{
    EggSelectScreen& screen = Open();
    SelectEgg(screen, EggID::Fire);
    // Taken after the walk to the egg, so the comparison below covers the confirm press alone. The
    // stored text is compared whole, which catches a change to any part of the record.
    const std::string before = prefs().GetString(PlayerData::KEY).value_or("");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_cancel" });
    EXPECT_FALSE(device->Data()->CreatureRecord().IsInitialized());
    EXPECT_EQ(prefs().GetString(PlayerData::KEY).value_or(""), before);
    EXPECT_EQ(Shown(*device), &screen);
    EXPECT_FALSE(screen.IsExiting());
}

TEST_F(EggSelectScreenTest, CenterOnAnUnlockedEggStartsTheCreatureFromItSavesAndOpensTheEggAtHome)
{
    PlayerData::Data().UnlockEgg(EggID::Snow);
    EggSelectScreen& screen = Open();
    SelectEgg(screen, EggID::Snow);
    auto& keys = engine::input::ScriptedInputBackend::Install();
    // Confirm and Left go down in the same frame. Were Left still handled after the choice, its
    // sound would join "ui_confirm" in the list.
    keys.KeyDown(KeyCode::UpArrow);
    keys.KeyDown(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_confirm" }) << "no input is read once an egg is chosen";
    EXPECT_TRUE(device->Data()->CreatureRecord().IsInitialized());
    EXPECT_EQ(device->Data()->CreatureRecord().EggID(), EggID::Snow);
    // The live record was checked above; the saved one is checked as well, so a creature that was
    // started but never written would fail here.
    PlayerData saved = Saved();
    const auto& savedCreature = saved.CurrentDevicesData().GetSlot(0).creatureData;
    EXPECT_TRUE(savedCreature.isInitialized);
    EXPECT_EQ(savedCreature.eggID, EggID::Snow);
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Home);
    EXPECT_EQ(LabelOf(Shown(*device)), "Home_Egg");
}

// One state of the sign beside the selected egg. `unlock` false leaves the egg as the record has
// it, so Plain is still unlocked then; `hatched` is how many hatchings are registered, and `state`
// is the animator state expected.
struct NewSignCase {
    const char* name;
    EggID egg;
    bool unlock;
    int hatched;
    const char* state;
};

class EggSelectNewSignTest : public EggSelectScreenTest, public ::testing::WithParamInterface<NewSignCase> { };

TEST_P(EggSelectNewSignTest, FollowsTheSelectedEgg)
{
    const NewSignCase& c = GetParam();
    if (c.unlock)
        PlayerData::Data().UnlockEgg(c.egg);
    for (int i = 0; i < c.hatched; ++i)
        PlayerData::Data().EggData().RegisterEggHatched(c.egg);
    // This only makes the screen open on the egg, so no key press is needed. It must not count as
    // a hatching: the case with `hatched` 0 and an unlocked Cool still expects "unlocked_new".
    PlayerData::Data().SetPreviouslyHatchedEggID(c.egg);
    EggSelectScreen& screen = Open();
    ASSERT_EQ(screen.Eggs()[static_cast<std::size_t>(screen.Index())]->EggID(), c.egg);
    const auto* icon = screen.transform().Find("NewIcon")->gameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(icon->GetCurrentAnimatorStateInfo(0).IsName(c.state));
    const std::string state = c.state;
    // The two children exclude each other, and in the plain "unlocked" state neither of them is
    // active.
    EXPECT_EQ(screen.transform().Find("NewIcon/Locked")->gameObject().activeSelf(), state == "locked");
    EXPECT_EQ(screen.transform().Find("NewIcon/New")->gameObject().activeSelf(), state == "unlocked_new");
}

// Plain never shows as new, even with no hatching registered, while Cool does so until its first
// one. Cool without the unlock shows the lock.
INSTANTIATE_TEST_SUITE_P(Cases, EggSelectNewSignTest,
    ::testing::Values(NewSignCase { "PlainNeverHatched", EggID::Plain, false, 0, "unlocked" },
        NewSignCase { "PlainHatched", EggID::Plain, false, 3, "unlocked" }, NewSignCase { "Locked", EggID::Cool, false, 0, "locked" },
        NewSignCase { "UnlockedNeverHatched", EggID::Cool, true, 0, "unlocked_new" },
        NewSignCase { "UnlockedHatched", EggID::Cool, true, 1, "unlocked" }),
    [](const auto& info) { return std::string(info.param.name); });

// One family and hatching history, with whether the lineage panel is visible and whether the
// microphone tip is asked for.
struct LineageCase {
    const char* name;
    int lineage;
    int hatchedTotal;
    bool panelShown;
    bool tipPlayed;
};

class EggSelectLineageTest : public EggSelectScreenTest, public ::testing::WithParamInterface<LineageCase> { };

TEST_P(EggSelectLineageTest, ThePanelShowsOnlyForAFamilyAndTheMicrophoneTipOnlyFromTheSecondHatch)
{
    const LineageCase& c = GetParam();
    // Collects the ids of the messages asked for. The replacement goes in before Open(), since the
    // screen may ask while it is being opened.
    std::vector<TextMessageID> played;
    *DeviceServices::PlayMessageOnce = [&](TextMessageID id) {
        played.push_back(id);
        return false;
    };
    Slot(0).creatureData.familyLineageLength = c.lineage;
    PlayerData::Data().AddGoalValue(GoalType::Zofs_Hatched_Total, c.hatchedTotal);
    EggSelectScreen& screen = Open();
    const auto* panel = screen.transform().Find("Lineage")->gameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(panel->alpha(), c.panelShown ? 1.f : 0.f);
    // The number is compared only where the panel is visible; for a hidden panel its text is left
    // open.
    if (c.panelShown) {
        EXPECT_EQ(
            screen.transform().Find("Lineage/Value")->gameObject().GetComponent<engine::ui::Text>()->text(), std::to_string(c.lineage));
    }
    // Looks for the one id instead of comparing the whole list, so other messages asked for on the
    // way do not disturb the case.
    const bool tip = std::find(played.begin(), played.end(), TextMessageID::Tutorial_Microphone_Message) != played.end();
    EXPECT_EQ(tip, c.tipPlayed);
    EXPECT_FALSE(device->CreatureDisplay()->Visible());
}

// The two results depend on different numbers. A lineage of 3 with 1 hatched shows the panel but
// plays no tip, and a lineage of 1 with 2 hatched gives both, so the panel needs a lineage above 0
// and the tip a second hatching.
INSTANTIATE_TEST_SUITE_P(Cases, EggSelectLineageTest,
    ::testing::Values(LineageCase { "NoFamilyFirstEgg", 0, 0, false, false }, LineageCase { "ThirdOfAFamily", 3, 1, true, false },
        LineageCase { "SecondHatch", 1, 2, true, true }),
    [](const auto& info) { return std::string(info.param.name); });
