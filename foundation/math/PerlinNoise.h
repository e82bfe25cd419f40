#pragma once

// Smooth 2D gradient noise with values in about 0..1, for shakes and wobbles.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};
