#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's gym place: entering it opens the game selection of the gym games.
class MapScreenGymNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::Gym; }

protected:
    void OnActivate() override;
};
