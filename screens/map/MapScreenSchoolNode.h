#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's school place: entering it opens the game selection of the school games.
class MapScreenSchoolNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::School; }

protected:
    void OnActivate() override;
};
