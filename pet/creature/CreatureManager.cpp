#include "pet/creature/CreatureManager.h"
