/*
 * Holds what happens when the player enters one of the simple places on the map. Each handler
 * finds the screen manager of the node's own device and asks it either for a fixed screen or for
 * the game selection of one game type; without a manager the press does nothing.
 */
#include "data/vocabulary/CreatureGameType.h"
#include "data/vocabulary/Screens.h"
#include "screens/framework/ScreenManager.h"
#include "screens/map/MapScreenArcadeNode.h"
#include "screens/map/MapScreenDinerNode.h"
#include "screens/map/MapScreenGymNode.h"
#include "screens/map/MapScreenHomeNode.h"
#include "screens/map/MapScreenHospitalNode.h"
#include "screens/map/MapScreenSchoolNode.h"

// The places that only open a screen.

namespace {

ScreenManager* ScreensOf(const Device* device) { return ScreenManager::Of(device); }

} // namespace

void MapScreenHomeNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToScreen(Screens::Home);
}

void MapScreenDinerNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToScreen(Screens::Food);
}

void MapScreenHospitalNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToScreen(Screens::Hospital);
}

// School, arcade and gym share one selection screen and differ only in the game type passed, which
// must match the place.
void MapScreenSchoolNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToGameSelect(CreatureGameType::School);
}

void MapScreenArcadeNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToGameSelect(CreatureGameType::Arcade);
}

void MapScreenGymNode::OnActivate()
{
    if (ScreenManager* screens = ScreensOf(Device()))
        screens->GoToGameSelect(CreatureGameType::Gym);
}
