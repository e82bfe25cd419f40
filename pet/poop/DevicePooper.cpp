#include "pet/poop/DevicePooper.h"

void DevicePooper::ClearPoopMap() { }
