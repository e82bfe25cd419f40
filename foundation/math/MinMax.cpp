/*
 * Picks, tests and interpolates values in a float range. The int forms truncate, and Push relies
 * on the range form of Contains to decide whether there is anything to move.
 */
#include "foundation/math/MinMax.h"

#include "engine/core/Services.h"
#include "foundation/utils/NumberText.h"

#include <algorithm>
#include <cmath>

float MinMax::GetRandomFloat() const { return engine::Services::Rng().Range(min, max); }

int MinMax::GetRandomInt() const { return engine::Services::Rng().Range(static_cast<int>(min), static_cast<int>(max)); }

float MinMax::GetFloatAt(float i) const { return min + (max - min) * std::clamp(i, 0.f, 1.f); }

// Truncation follows the interpolation: 1..4 at 0.5 is 2.5, which gives 2.
int MinMax::GetIntAt(float i) const { return static_cast<int>(GetFloatAt(i)); }

bool MinMax::Contains(float value) const { return min <= value && value <= max; }

bool MinMax::Contains(const MinMax& value) const { return Contains(value.min) || Contains(value.max); }

float MinMax::Push(const MinMax& value) const
{
    if (!Contains(value))
        return 0.f;
    float up = max - value.min;
    float down = min - value.max;
    // Takes the shorter way out, downwards on a tie. For [0, 10] and a value of [8, 12], up is 2
    // and down is -12, so the result is 2.
    return std::abs(up) < std::abs(down) ? up : down;
}

// Undoes GetFloatAt within the range, but is not clamped outside it.
float MinMax::GetPercentage(float t) const { return (t - min) / (max - min); }

std::string MinMax::ToString() const { return "[" + NumberText::Of(min) + ", " + NumberText::Of(max) + "]"; }

void MinMax::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("min", min);
    visitor.Field("max", max);
}
