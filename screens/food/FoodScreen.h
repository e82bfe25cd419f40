#pragma once

#include "data/vocabulary/CreatureFood.h"
#include "data/vocabulary/CreaturePreference.h"
#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <cstdint>

class FoodScreenGroupsList;
class FoodScreenItem;
class FoodScreenItemsList;

// The diner. After the cook's greeting the player picks a food group, then a food, and buys it with
// the creature's own pixels: the purchase goes to the care rules (paid, fed and saved) before the
// scene shows the pixels counting down, the fullness and bladder bars rising and the creature's
// liking of the food. A bladder filled to the top ends the meal with a sad accident.
class FoodScreen : public AbstractScreen {
public:
    enum class State : int { Intro = 0, Group = 1, Items = 2, Buying = 3 };

    // Screen units the lists panel rises while a group is open.
    static constexpr float ITEMS_Y_OFFSET = 12;

    State CurrentState() const { return _state; }
    // The items list of the group now selected; null while Back is selected.
    FoodScreenItemsList* CurrentItemsList() const;

    // Back leaves for the map at the diner; a group opens its foods.
    void SelectGroup();
    // Back returns to the groups; a food the creature can pay for is bought.
    void SelectItem();
    // The cost and the known attitude of the selected food.
    void UpdateItemSelection();
    void UpdatePrefImage();
    void UpdateCurrencyDisplayText(int pixels);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Map_Screen_Diner; }
    void OnScreenExit() override;
    void OnDestroyed() override;

private:
    // What the buy routine needs of the food, copied when it starts.
    struct Purchase {
        CreatureFood food = CreatureFood::None;
        std::int32_t cost = 0;
        float fullness = 0;
        float bladder = 0;
        bool isGarbage = false;
    };

    FoodScreenItem* CurrentItem() const;
    CreaturePreference PreferenceOf(CreatureFood food);
    void GroupStep();
    void ItemStep();
    // A meal cut short leaves no mood override, offset or shown creature behind on the device.
    void ReleaseCreature();
    engine::Routine IntroRoutine();
    engine::Routine BuyRoutine(Purchase purchase);
    engine::Routine PoopRoutine();

    // The cook (the seam to the muscle character): made on the first frame, greets, then hides.
    void CreateCook();
    engine::RoutineHandle GreetWithCook();
    void HideCook();

    engine::Ref<engine::ui::CanvasGroup> _mainPanel;
    engine::Ref<engine::ui::RectTransform> _listsPanel;
    engine::Ref<engine::ui::RectTransform> _groupsPanel;
    engine::Ref<engine::ui::CanvasGroup> _groupsSideFader;
    engine::Ref<engine::ui::RectTransform> _groupsList;
    engine::Ref<engine::ui::CanvasGroup> _groupsListCanvasGroup;
    engine::Ref<engine::ui::RectTransform> _itemsPanel;
    engine::Ref<engine::ui::CanvasGroup> _itemsCanvasGroup;
    engine::Ref<engine::ui::RectTransform> _itemsList;
    engine::Ref<engine::ui::RectTransform> _cursor;
    engine::Ref<FoodScreenGroupsList> _groupList;
    engine::Ref<engine::ui::Text> _currencyText;
    engine::Ref<engine::ui::Text> _costText;
    engine::Ref<engine::ui::Image> _preferenceImage;
    engine::Ref<engine::ui::CanvasGroup> _buyPanel;
    engine::Ref<ScreenBar> _barFullness;
    engine::Ref<ScreenBar> _barBladder;
    engine::Ref<engine::Sprite> _spriteFaceNormal;
    engine::Ref<engine::Sprite> _spriteFaceLike;
    engine::Ref<engine::Sprite> _spriteFaceDislike;
    engine::Ref<engine::Sprite> _spriteUnknown;
    engine::Ref<engine::Sprite> _spriteUnavailable;
    State _state = State::Intro;
    engine::Ref<MuscleNPC> _npc;
    float _stateValue = 0;
    engine::Ref<engine::ui::CanvasGroup> _poopPanel;
    engine::Ref<ScreenBar> _poopBladderBar;
    engine::Ref<ScreenBar> _poopCareBar;
    engine::Ref<ScreenBar> _poopFilthBar;
    // The screen moved, showed or overrode the creature and owes it back.
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(FoodScreen::State)
{
    using enum FoodScreen::State;
    return std::to_array<EnumEntry<FoodScreen::State>>(
        { { Intro, "Intro" }, { Group, "Group" }, { Items, "Items" }, { Buying, "Buying" } });
}
