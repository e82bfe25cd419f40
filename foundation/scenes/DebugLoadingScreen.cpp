/*
 * Halves the opacity before the base applies it: 1 becomes 0.5.
 */
#include "foundation/scenes/DebugLoadingScreen.h"

void DebugLoadingScreen::SetAlpha(float a) { DefaultLoadingScreen::SetAlpha(a * 0.5f); }
