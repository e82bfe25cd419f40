#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's diner place: entering it opens the food screen.
class MapScreenDinerNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::Diner; }

protected:
    void OnActivate() override;
};
