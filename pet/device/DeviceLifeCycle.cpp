// The slot's life-cycle steps of Device. Each step changes the record in memory and reaches the store
// in one write, so a process stopped anywhere in a step leaves the slot as it was before the step or
// as it is after it, never half-way.
#include "pet/device/Device.h"

#include "data/save/PlayerData.h"
#include "data/vocabulary/TextMessageID.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/DeviceServices.h"
#include "pet/poop/DevicePooper.h"

void Device::HandleCreatureDeath(const std::string& historyPhotoPath)
{
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    if (DevicePooper* pooper = Pooper())
        pooper->ClearPoopMap();
    if (AbstractScreenManager* screen = Screen())
        screen->GoToScreen(Screens::Start);
    if (_data)
        _data->SetCreatureDeathValues(historyPhotoPath);
}

void Device::PrepareTradeIn(int starsEarned, const std::string& historyPhotoPath, int experienceGained)
{
    if (!_data)
        return;
    CreatureDataContainer& creature = _data->CreatureRecord();
    // A second call for the same creature (it is no longer in the slot) pays nothing.
    if (!creature.IsInitialized() || !creature.HasHatched())
        return;
    PlayerData::SaveBatch batch;
    PlayerData& player = PlayerData::Data();
    CreatureID species = creature.CreatureID();
    creature.SetAsTradedIn();
    player.AddCurrency(starsEarned);
    if (experienceGained > 0)
        player.AddExperience(experienceGained);
    player.RecordCreatureTradedIn(species);
    _data->SetCreatureTradeInValues(historyPhotoPath);
    PlayerData::Save();
}

void Device::DoubleTradeInStars(int starsEarned)
{
    PlayerData::SaveBatch batch;
    PlayerData::Data().AddCurrency(starsEarned);
    PlayerData::Save();
}

void Device::FinalizeTradeIn()
{
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    AbstractScreenManager* screen = Screen();
    if (screen && screen->CurrentScreenID() != Screens::Egg_Select)
        screen->GoToScreen(Screens::Egg_Select);
    DeviceServices::TryPlayMessageOnce(TextMessageID::Tutorial_Device_After_First_Trade);
}

void Device::HandleMurderFromGraveyard()
{
    if (!_data)
        return;
    PlayerData::SaveBatch batch;
    _data->CreatureRecord().SetAsMurderedAtGraveyard();
    PlayerData::Save();
}

void Device::ResumeLifeCycle()
{
    CreatureDataContainer& creature = _data->CreatureRecord();
    if (!creature.HasBeenTradedIn())
        return;
    // Only a store written before trade-ins became one write holds such a record: what was paid for
    // it is unknown, so the player keeps the creature rather than losing the slot to an egg selection
    // that cannot replace an initialised record.
    creature.CancelTradeIn();
}

void Device::ResumeTradeIn()
{
    if (!_data)
        return;
    const CreatureDataContainer& creature = _data->CreatureRecord();
    // The trade-in's write happened but its screens may not have come this far.
    if (!creature.IsInitialized() && creature.FamilyLineage() > 0)
        FinalizeTradeIn();
}
