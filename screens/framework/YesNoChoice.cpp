/*
 * Keeps a yes-or-no answer in step with a cursor, and tests a creature's need against its species'
 * threshold.
 */
#include "screens/framework/YesNoChoice.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "pet/CreatureDataContainer.h"
#include "screens/widgets/ScreenCursor.h"

void YesNoChoice::Choose(bool yes)
{
    // The choice starts at yes, so Choose(true) on a fresh question never places the cursor; the
    // layout must already have it there.
    if (yes == _yes)
        return;
    _yes = yes;
    const engine::ui::RectTransform* icon = yes ? _iconYes.Get() : _iconNo.Get();
    if (ScreenCursor* cursor = _cursor.Get(); cursor && icon)
        cursor->SetPosition(glm::vec2(icon->transform().localPosition()));
    AudioManager::PlaySFX("ui_next");
}

void YesNoChoice::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_iconYes", _iconYes);
    visitor.Field("_iconNo", _iconNo);
    visitor.Field("_cursor", _cursor);
}

// The caller picks the threshold by member pointer. Reaching it exactly counts: 0.5 against 0.5 is
// true.
bool NeedReachesThreshold(
    CreatureDataContainer& creature, CreatureStat need, float (CreatureProperties::*threshold)() const, float fallback)
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(creature.CreatureID()) : nullptr;
    return creature.GetCreatureStat(need) >= (species ? (species->*threshold)() : fallback);
}
