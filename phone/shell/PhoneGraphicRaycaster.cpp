#include "phone/shell/PhoneGraphicRaycaster.h"

#include <climits>

int PhoneGraphicRaycaster::sortOrderPriority() const { return INT_MAX; }

int PhoneGraphicRaycaster::renderOrderPriority() const { return INT_MAX; }
