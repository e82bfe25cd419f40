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
    CreatureHistoryScreenRow* rowTemplate = _rowTemplate.Get();
    if (!rowTemplate)
        return;
    PlayerData& data = PlayerData::Data();
    for (bool favourites : { true, false })
        for (int i = 0; i < data.CreatureHistoryCount(); ++i)
            if (PlayerCreatureHistoryData::CreatureHistory* entry = data.GetCreatureHistoryAtIndex(i);
                entry && entry->IsFavourite() == favourites)
                PhoneRowBuilder::Copy(*rowTemplate).Setup(*entry);
    rowTemplate->gameObject().SetActive(false);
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
}

} // namespace PhoneUI::CreatureHistory
