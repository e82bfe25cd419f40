/*
 * Holds the screen size and density as process-wide values.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
float screenDpi = 96;
} // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::dpi() { return screenDpi; }

void Screen::SetSize(int width, int height)
{
    // A size of 0 x 720 is stored as 1 x 720.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

// Zero or negative densities fall back to 96.
void Screen::SetDpi(float dpi) { screenDpi = dpi > 0 ? dpi : 96; }

} // namespace engine
