#include "foundation/RegisterTypes.h"

void RegisterGameTypes()
{
}
