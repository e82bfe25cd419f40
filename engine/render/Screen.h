#pragma once

namespace engine {

// The size of the screen the game draws to (the window's drawable area, or the headless frame) and
// the display density. Without a graphics context the size is that of the last one opened, or
// 1280 x 720.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch reported by the display; 96 when unknown or headless.
    static float dpi();

    // Set by the graphics context when it opens or the window changes size.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

} // namespace engine
