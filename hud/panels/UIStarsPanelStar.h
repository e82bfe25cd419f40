#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/RunLocal.h"

// One star flying into the star counter: it bursts out to one side (the next star to the other), then
// dives to the counter, shrinking, and on landing adds one to the counter and destroys itself.
class UIStarsPanelStar : public AbstractBehaviour {
public:
    static constexpr float GROW_TIME = 0.2f;
    static constexpr float BURST_TIME = 0.3f;
    static constexpr float DIVE_TIME = 0.3f;
    static constexpr float LANDING_HEIGHT = 0.45f;
    static constexpr float LANDED_SCALE = 0.2f;

    // The side the next star bursts out to (+1 or -1); shared by all stars.
    static int GlobalDirection() { return *GLOBAL_DIRECTION; }

    void Animate();

private:
    engine::Routine Flight();
    float LandingY() const;

    static inline engine::RunLocal<int> GLOBAL_DIRECTION { -1 };
};
