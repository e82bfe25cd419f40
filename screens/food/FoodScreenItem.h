#pragma once

#include "data/vocabulary/CreatureFood.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/FoodTier.h"
#include "screens/widgets/AbstractFoodScreenList.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>

// One food on the diner's menu. Its tier (the care rules' FoodTier) sets the price and what it
// gives; garbage is free.
class FoodScreenItem : public AbstractBehaviour {
public:
    using Tier = FoodTier;

    CreatureFood FoodID() const { return _foodID; }
    Tier ItemTier() const { return _tier; }
    bool IsGarbage() const { return _isGarbage; }
    // The tier's price; 0 for garbage. A tier outside the table is logged and costs 2.
    std::int32_t Cost() const;
    float FullnessValue() const;
    float BladderValue() const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    CreatureFood _foodID = CreatureFood::None;
    Tier _tier = Tier::LightSnack;
    bool _isGarbage = false;
};

// The carousel of one group's foods; only the open group's list shows.
class FoodScreenItemsList : public AbstractFoodScreenList<FoodScreenItem> {
public:
    // Read as the fade group's alpha above one half; set to fully shown or hidden.
    bool IsVisible() const;
    void SetIsVisible(bool visible);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

// One food group of the menu, with the list of its foods.
class FoodScreenGroup : public AbstractBehaviour {
public:
    FoodScreenItemsList* ItemsList() const { return _itemsList.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<FoodScreenItemsList> _itemsList;
};

// The carousel of the menu's groups; a creature that cannot pay finds the garbage group first.
class FoodScreenGroupsList : public AbstractFoodScreenList<FoodScreenGroup> { };
