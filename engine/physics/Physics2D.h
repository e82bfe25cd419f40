#pragma once

namespace engine {

// Settings of the running engine's 2D contacts (Physics2DWorld).
class Physics2D {
public:
    // Colliders on these two layers never touch (or touch again, with `ignore` false).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace engine
