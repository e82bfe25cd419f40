/*
 * Turns a food's tier into its price, fullness and bladder values, and serializes the menu's
 * foods, lists and groups. The values are looked up from the tier on each call, so an item stores
 * only its tier and garbage flag.
 */
#include "screens/food/FoodScreenItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/core/CanvasGroup.h"

namespace {

FoodTierValues ValuesOf(FoodTier tier)
{
    if (const std::optional<FoodTierValues> values = FoodTierValues::Of(tier))
        return *values;
    engine::Log::Error("[FoodScreenItem] Tier." + EnumName(tier) + " has not been configured!");
    // An unconfigured tier costs 2 and gives neither fullness nor bladder, so the menu keeps
    // working after the logged error.
    return { 2, 0, 0 };
}

} // namespace

// Garbage is settled before the tier lookup, so its price never logs an unconfigured tier. The two
// values below ignore the garbage flag.
std::int32_t FoodScreenItem::Cost() const { return _isGarbage ? 0 : ValuesOf(_tier).cost; }

float FoodScreenItem::FullnessValue() const { return ValuesOf(_tier).fullness; }

float FoodScreenItem::BladderValue() const { return ValuesOf(_tier).bladder; }

void FoodScreenItem::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_foodID", _foodID);
    visitor.Field("_tier", _tier);
    visitor.Field("_isGarbage", _isGarbage);
}

bool FoodScreenItemsList::IsVisible() const
{
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // An alpha of exactly 0.5, or a missing group, counts as hidden.
    return group && group->alpha() > 0.5f;
}

void FoodScreenItemsList::SetIsVisible(bool visible)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(visible ? 1.f : 0.f);
}

void FoodScreenItemsList::Fields(engine::FieldVisitor& visitor)
{
    AbstractFoodScreenList<FoodScreenItem>::Fields(visitor);
    visitor.Field("_canvasGroup", _canvasGroup);
}

void FoodScreenGroup::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_itemsList", _itemsList);
}
