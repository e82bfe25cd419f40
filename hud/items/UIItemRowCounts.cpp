/*
 * Fills the item cards that show an amount and hands their widget references to the field visitor.
 * A Fill writes straight to the widgets and stores nothing in the card, so filling it again simply
 * replaces what is shown.
 */
#include "data/progression/PlayerItemData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "hud/items/UIItemRowConsumable.h"
#include "hud/items/UIItemRowGift.h"
#include "hud/items/UIItemRowStars.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>

namespace {

// A count of 3 reads "x3". Zero and negative counts are written the same way ("x0"), since nothing
// here hides the text.
void SetCount(engine::ui::Text* text, std::int32_t count)
{
    if (text)
        text->SetText("x" + std::to_string(count));
}

} // namespace

void UIItemRowConsumable::Fill(ConsumableItemID id, std::int32_t count)
{
    // Name, count and icon are tested separately, so a template that lacks one of them still shows
    // the others.
    if (_nameLocalizer)
        _nameLocalizer->Text().SetKey(PlayerItemData::GetItemNameLocKey(id));
    SetCount(_countText.Get(), count);
    if (_icon)
        _icon->SetSprite(engine::Sprite::Load(PlayerItemData::GetItemIconPath(id)));
}

void UIItemRowConsumable::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_nameLocalizer", _nameLocalizer);
    visitor.Field("_countText", _countText);
    visitor.Field("_icon", _icon);
}

void UIItemRowGift::Fill(std::int32_t count) { SetCount(_countText.Get(), count); }

void UIItemRowGift::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_countText", _countText);
}

void UIItemRowStars::Fill(std::int32_t count) { SetCount(_countText.Get(), count); }

void UIItemRowStars::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_countText", _countText);
}
