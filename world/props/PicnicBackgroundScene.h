#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Marks the picnic scene's root; it has no behaviour.
class PicnicBackgroundScene : public AbstractBehaviour { };
