/*
 * Builds a base skin's name key: "Sunset" gives "device skins/sunset/name".
 */
#include "data/catalogues/DeviceBasicSkin.h"

#include "data/vocabulary/EnumText.h"

std::string DeviceBasicSkin::LocalisationNamePath() const { return "device skins/" + LowerCase(_id) + "/name"; }
