#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's home place: entering it opens the creature's home screen for its state.
class MapScreenHomeNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::Home; }

protected:
    void OnActivate() override;
};
