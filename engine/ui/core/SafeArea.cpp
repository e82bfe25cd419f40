/*
 * Holds an optional override rectangle through RunLocal; while none is set, Get derives the whole
 * screen from Screen's current size on each call, so resizes show up.
 */
#include "engine/ui/core/SafeArea.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Screen.h"

#include <optional>

namespace engine::ui {

namespace {

std::optional<Rect>& Stored()
{
    static RunLocal<std::optional<Rect>> area;
    return *area;
}

} // namespace

Rect SafeArea::Get()
{
    if (Stored())
        return *Stored();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void SafeArea::Set(const Rect& area) { Stored() = area; }
void SafeArea::Reset() { Stored().reset(); }

} // namespace engine::ui
