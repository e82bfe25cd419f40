/*
 * Passes a click on as OnTapEvent, without its pointer data.
 */
#include "world/props/BackgroundPropTapRelay.h"

void BackgroundPropTapRelay::OnPointerClick(engine::ui::PointerEventData&) { OnTapEvent.Raise(); }
