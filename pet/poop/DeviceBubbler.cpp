#include "pet/poop/DeviceBubbler.h"
