/*
 * Looks up a species' attitudes and builds its resource paths and text keys from the name of its
 * id. The three preference getters share one search over their separate lists.
 */
#include "data/catalogues/CreatureProperties.h"

#include "data/vocabulary/EnumText.h"

namespace {

// Works for any entry type with id and preference members. With duplicate ids the first entry
// wins; an empty list gives None.
template<typename Entries, typename Id> CreaturePreference FirstPreference(const Entries& entries, Id id)
{
    for (const auto& entry : entries) {
        if (entry.id == id)
            return entry.preference;
    }
    return CreaturePreference::None;
}

} // namespace

CreaturePreference CreatureProperties::GetGamePreference(CreatureGame id) const { return FirstPreference(_gamePreferences, id); }
CreaturePreference CreatureProperties::GetFoodPreference(CreatureFood id) const { return FirstPreference(_foodPreferences, id); }
CreaturePreference CreatureProperties::GetCareActionPreference(CreatureCareAction id) const
{
    return FirstPreference(_careActionPreferences, id);
}

// Keeps the letter case of the enum name, while the three strings below use it lower-cased.
std::string CreatureProperties::TemplatePath() const { return "Creatures/Creature_" + EnumName(_id); }
std::string CreatureProperties::HighResolutionArtPath() const { return "Creatures/img_creature_" + LowerCaseName(_id) + "_art"; }
std::string CreatureProperties::LocalisationNamePath() const { return "creature/" + LowerCaseName(_id) + "/name"; }
std::string CreatureProperties::LocalisationDescriptionPath() const { return "creature/" + LowerCaseName(_id) + "/description"; }
