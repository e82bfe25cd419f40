#include "pet/camera/DeviceHistoryCamera.h"
