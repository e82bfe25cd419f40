/*
 * Runs two screen widgets inside a whole device scene: a bar that follows a creature's stat, and a
 * food carousel that orders its entries by the purse. Each test builds a screen prototype by hand,
 * stores it as an asset under a path, hatches a creature in slot 0 and then opens the screen
 * through the device's screen manager. Slot and asset must both be ready before the screen opens.
 * The checks read the widgets of the shown screen, not those of the prototype.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "screens/widgets/AbstractFoodScreenList.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenBarStatController.h"

namespace {

class FoodEntry : public AbstractBehaviour { };

class FoodCarousel : public AbstractFoodScreenList<FoodEntry> {
public:
    // The entries in carousel order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // _list holds the order the base class arrived at, so the names show any move away from
        // the authored row.
        for (const auto& entry : _list)
            names.push_back(entry->gameObject().Name());
        return names;
    }
};

// Widgets on the screens of a device whose slot holds a hatched creature.
class ScreenWidgetSceneTest : public ScreenSceneTest {
protected:
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        engine::TypeRegistry::Register<FoodEntry>("FoodEntry");
        engine::TypeRegistry::Register<FoodCarousel>("FoodCarousel");
    }

    // Fills slot 0 through references into the player data, so the final Save writes the hatched
    // creature. Init has to come before Hatch, and the currency is set after both, so the purse
    // holds `pixels` whatever they left there.
    static void HatchInSlot0(int pixels)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(CreatureID::Default);
        slot.creatureData.currency = pixels;
        PlayerData::Save();
    }

    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name)
    {
        auto child = engine::GameObject::CreatePrototype(name);
        child->SetLayer(8);
        child->AddComponent<engine::ui::RectTransform>();
        // The reference is taken before the move, since `child` is null afterwards; the parent
        // then owns the object.
        engine::GameObject& placed = *child;
        parent.transform().AdoptPrototypeChild(std::move(child));
        return placed;
    }

    static std::unique_ptr<engine::GameObject> ScreenPrototype(const std::string& label)
    {
        auto prototype = engine::GameObject::CreatePrototype(label + " Screen");
        prototype->AddComponent<engine::ui::RectTransform>();
        prototype->AddComponent<RecordingScreen>().label = label;
        return prototype;
    }

    // `field` names the device's screen reference and `path` the asset it resolves to. The frame
    // between making the scene and asking for device 0 lets the scene start first.
    Device& OpenScreen(Screens screen, const char* field, const std::string& path)
    {
        manager = &MakeScreenScene({ { field, path } });
        Frame();
        Device& device = *manager->GetDevice(0);
        ScreensOf(device).GoToScreen(screen);
        return device;
    }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(ScreenWidgetSceneTest, AStatBarFollowsTheCreaturesCareValueEveryFrame)
{
    HatchInSlot0(5);
    auto prototype = ScreenPrototype("Stats");
    engine::GameObject& barObject = Child(*prototype, "Bar");
    barObject.AddComponent<engine::ui::Image>();
    auto& bar = barObject.AddComponent<ScreenBar>();
    auto& controller = barObject.AddComponent<ScreenBarStatController>();
    engine::GameObject& fill = Child(barObject, "Fill");
    auto& inner = fill.AddComponent<engine::ui::Image>();
    inner.SetType(engine::ui::Image::Type::Filled);
    ReferenceSetter::Set(bar, "_inner", inner);
    ReferenceSetter::Set(controller, "_screen", *prototype->GetComponent<RecordingScreen>());
    // The stat is an enum, not an object reference, so it goes in through the field reader as its
    // number.
    const nlohmann::json fields = { { "_stat", static_cast<int>(CreatureStat::Fullness) } };
    engine::JsonFieldReader stat(fields, "test", "controller");
    controller.Fields(stat);
    engine::RunContext::Current().Assets().Put<engine::GameObject>("Tests/Screens/Stats", std::move(prototype));

    Device& device = OpenScreen(Screens::Stats, "_statsScreen", "Tests/Screens/Stats");
    auto* shown = Shown(device)->gameObject().GetComponentInChildren<ScreenBar>();
    ASSERT_NE(shown, nullptr);
    CreatureDataContainer& creature = device.Data()->CreatureRecord();
    // The frame comes before the stat is read, so the bar and the expected value belong to the
    // same moment of the test clock.
    Frame();
    const float fed = creature.GetCreatureStat(CreatureStat::Fullness);
    EXPECT_NEAR(shown->Value(), fed, 1e-4f);
    // Hours later the creature is hungrier, and the bar shows it.
    clock().Advance(std::chrono::hours(6));
    Frame();
    const float hungry = creature.GetCreatureStat(CreatureStat::Fullness);
    // The margin proves the stat really fell; without it a bar stuck at its old value could pass
    // the next check.
    EXPECT_LT(hungry, fed - 0.01f);
    EXPECT_NEAR(shown->Value(), hungry, 1e-4f);
}

TEST_F(ScreenWidgetSceneTest, TheFreeFoodComesFirstForACreatureThatCannotPay)
{
    auto prototype = ScreenPrototype("Food");
    engine::GameObject& list = Child(*prototype, "List");
    auto& carousel = list.AddComponent<FoodCarousel>();
    engine::GameObject& container = Child(list, "Container");
    engine::GameObject& row = Child(container, "Row");
    row.AddComponent<engine::ui::GridLayoutGroup>().SetCellSize({ 20, 20 });
    for (const char* name : { "Apple", "Cake", "Garbage" })
        Child(row, name).AddComponent<FoodEntry>();
    ReferenceSetter::Set(carousel, "_listsContainer", *container.GetComponent<engine::ui::RectTransform>());
    ReferenceSetter::Set(carousel, "_listTransform", *row.GetComponent<engine::ui::RectTransform>());
    // Child 2 is the third one made above, "Garbage", so this index depends on the order of the
    // names in the loop.
    ReferenceSetter::Set(carousel, "_garbageItem", *row.transform().GetChild(2).gameObject().GetComponent<FoodEntry>());
    // The asset is stored once for three passes, so it has to outlive the RestartRuntime in each
    // of them.
    engine::RunContext::Current().Assets().Put<engine::GameObject>("Tests/Screens/Food", std::move(prototype));

    struct PurseCase {
        int pixels;
        std::vector<std::string> order;
    };
    // With 0 or 1 pixels the garbage moves from last to second, behind Apple; with 2 the authored
    // order stays.
    const PurseCase cases[] = {
        { 1, { "Apple", "Garbage", "Cake" } },
        { 0, { "Apple", "Garbage", "Cake" } },
        { 2, { "Apple", "Cake", "Garbage" } },
    };
    for (const PurseCase& purse : cases) {
        SCOPED_TRACE(std::to_string(purse.pixels) + " pixels");
        RestartRuntime();
        // An empty slot replaces the creature and purse of the previous pass, so each case starts
        // from the same state.
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        HatchInSlot0(purse.pixels);
        Device& device = OpenScreen(Screens::Food, "_foodScreen", "Tests/Screens/Food");
        Frame();
        auto* shown = Shown(device)->gameObject().GetComponentInChildren<FoodCarousel>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Names(), purse.order);
        // Moving the entries must not move the selection: the carousel still opens on Back.
        EXPECT_TRUE(shown->BackIsSelected());
    }
}
