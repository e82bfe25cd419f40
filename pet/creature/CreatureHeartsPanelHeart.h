#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include <glm/vec2.hpp>

// One heart of a hearts panel: a switched-off template that the panel copies; a played copy rises up
// the screen at a random column and destroys itself.
class CreatureHeartsPanelHeart : public AbstractBehaviour {
public:
    static constexpr float RISE_SECONDS = 3.f;
    static constexpr float START_Y = -5.f;
    static constexpr float END_Y = 69.f;
    // Columns 5 to 58.
    static constexpr int MIN_X = 5;
    static constexpr int MAX_X_EXCLUSIVE = 59;

    // Switches the heart on and starts its rise.
    void Play();

private:
    // Whole screen pixels, each coordinate cut toward zero.
    void PlaceAt(glm::vec2 position);
};
