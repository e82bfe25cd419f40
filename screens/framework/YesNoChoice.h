#pragma once

#include "data/Forward.h"
#include "data/vocabulary/CreatureStat.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "pet/Forward.h"
#include "screens/Forward.h"

// A yes-or-no question on the screen: a cursor over one of two icons, Yes at first.
class YesNoChoice {
public:
    bool IsYes() const { return _yes; }
    // Moves the choice and its cursor ("ui_next"); the same choice again does nothing.
    void Choose(bool yes);
    // "_iconYes", "_iconNo" and "_cursor" of the screen that asks.
    void Fields(engine::FieldVisitor& visitor);

private:
    engine::Ref<engine::ui::RectTransform> _iconYes;
    engine::Ref<engine::ui::RectTransform> _iconNo;
    engine::Ref<ScreenCursor> _cursor;
    bool _yes = true;
};

// A care question's test: the need is at least its species' threshold, or the fallback where the
// species is not in the catalogue.
bool NeedReachesThreshold(
    CreatureDataContainer& creature, CreatureStat need, float (CreatureProperties::*threshold)() const, float fallback);
