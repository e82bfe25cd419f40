/*
 * Copies a template row for every entry of the saved creature history when the screen is created,
 * and hands each copy its entry. After that the rows handle their own buttons, while the screen
 * compares the save's entry count with the empty message on every frame.
 */
#include "phone/apps/creaturehistory/CreatureHistoryScreen.h"

#include "phone/apps/creaturehistory/CreatureHistoryScreenRow.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace PhoneUI::CreatureHistory {

void CreatureHistoryScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    // Comes before the template check, so the message is right even in a layout without a row
    // template.
    UpdateEmptyMessage();
    PlayerData& data = PlayerData::Data();
    CreatureHistoryScreenRow* rowTemplate = _rowTemplate.Get();
    if (!rowTemplate)
        return;
    // Two passes over the same entries give the order: with only the second of three a favourite,
    // the rows run 2, 1, 3. A later change of favourite does not move a row.
    for (bool favourites : { true, false })
        for (int i = 0; i < data.CreatureHistoryCount(); ++i)
            if (PlayerCreatureHistoryData::CreatureHistory* entry = data.GetCreatureHistoryAtIndex(i);
                entry && entry->IsFavourite() == favourites)
                PhoneRowBuilder::Copy(*rowTemplate).Setup(*entry);
    rowTemplate->gameObject().SetActive(false);
}

// Again every frame: deleting the last row empties the history while the app is open.
void CreatureHistoryScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    UpdateEmptyMessage();
}

void CreatureHistoryScreen::UpdateEmptyMessage()
{
    engine::GameObject* empty = _emptyMessage.Get();
    const bool shown = PlayerData::Data().CreatureHistoryCount() == 0;
    // Touches the object only when its visibility really changes, as this runs every frame.
    if (empty && empty->activeSelf() != shown)
        empty->SetActive(shown);
}

void CreatureHistoryScreen::OnBackButtonPressed()
{
    if (PhoneScreenManager* manager = ScreenManager.Get())
        manager->GoToScreen(PhoneScreen::Creatures, false);
}

void CreatureHistoryScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_rowTemplate", _rowTemplate);
    visitor.Field("_emptyMessage", _emptyMessage);
}

} // namespace PhoneUI::CreatureHistory
