/*
 * Derives an egg's art, template and text paths from its id alone, so renaming an enum member
 * changes all of them and the matching resources must follow.
 */
#include "data/catalogues/EggProperties.h"

#include "data/vocabulary/EnumText.h"

std::string EggProperties::TemplatePath() const { return "Eggs/Egg_" + EnumName(_id); }
std::string EggProperties::HighResolutionArtPath() const { return "Eggs/img_egg_icon_" + LowerCaseName(_id); }
std::string EggProperties::LocalisationNamePath() const { return "eggs/" + LowerCaseName(_id) + "/name"; }
std::string EggProperties::LocalisationDescriptionPath() const { return "eggs/" + LowerCaseName(_id) + "/description"; }
std::string EggProperties::LocalisationHintPathRoot() const { return "eggs/" + LowerCaseName(_id) + "/hints/"; }

std::array<std::string, 3> EggProperties::LocalisationHintPaths() const
{
    // Hints are numbered from 0, so the last path ends in "/hints/2".
    std::string root = LocalisationHintPathRoot();
    return { root + "0", root + "1", root + "2" };
}
