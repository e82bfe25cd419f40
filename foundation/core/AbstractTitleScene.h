#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Base of the title screen's controller (world/TitleScene). The main scene starts play by itself
// only while no object of this type is loaded, active or not.
class AbstractTitleScene : public AbstractBehaviour { };
