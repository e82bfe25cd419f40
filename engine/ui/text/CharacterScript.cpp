/*
 * Answers script and mark questions from HarfBuzz's default Unicode tables. ScriptOf casts
 * HarfBuzz's tag straight to the header's numbers, so the static_assert stops the build if the two
 * ever differ.
 */
#include "engine/ui/text/CharacterScript.h"

#include <hb.h>

namespace engine::ui {

static_assert(COMMON_SCRIPT == HB_SCRIPT_COMMON && INHERITED_SCRIPT == HB_SCRIPT_INHERITED && ARABIC_SCRIPT == HB_SCRIPT_ARABIC
    && HEBREW_SCRIPT == HB_SCRIPT_HEBREW);

std::uint32_t ScriptOf(char32_t character)
{
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    // A character the tables do not know yet is shaped with its neighbours.
    return script == HB_SCRIPT_UNKNOWN ? COMMON_SCRIPT : static_cast<std::uint32_t>(script);
}

bool IsCombiningMark(char32_t character)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    // Spacing marks end up here too, as they take room of their own.
    default: return false;
    }
}

} // namespace engine::ui
