/*
 * Builds the skin's localisation key from its id in lower case.
 */
#include "data/DeviceBasicSkin.h"

#include "data/EnumText.h"

std::string DeviceBasicSkin::LocalisationNamePath() const { return "device skins/" + LowerCase(_id) + "/name"; }
