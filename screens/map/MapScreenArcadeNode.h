#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's arcade place: entering it opens the game selection of the arcade games.
class MapScreenArcadeNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::Arcade; }

protected:
    void OnActivate() override;
};
