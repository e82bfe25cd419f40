#pragma once

#include "screens/map/AbstractMapScreenNode.h"

// The map's hospital place: entering it opens the hospital.
class MapScreenHospitalNode : public AbstractMapScreenNode {
public:
    MapNodeID ID() const override { return MapNodeID::Hospital; }

protected:
    void OnActivate() override;
};
