#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// A float range. Nothing enforces min <= max.
class MinMax {
public:
    float min = 0.f;
    float max = 0.f;

    MinMax() = default;
    MinMax(float min, float max)
        : min(min)
        , max(max)
    {
    }
    MinMax Clone() const { return *this; }

    // A float in [min, max] from the shared random source.
    float GetRandomFloat() const;
    // Both bounds truncated, then a whole number in [min, max) from the shared random source.
    int GetRandomInt() const;
    // The clamped interpolation from min to max at i (truncated for the int form).
    float GetFloatAt(float i) const;
    int GetIntAt(float i) const;
    bool Contains(float value) const;
    // True when either end of `value` lies within this range (ends included).
    bool Contains(const MinMax& value) const;
    // The shift that moves `value` clear of this range (positive: upwards); 0 when they do not touch.
    float Push(const MinMax& value) const;
    float GetPercentage(float t) const;
    // "[min, max]".
    std::string ToString() const;

    void Fields(engine::FieldVisitor& visitor);
};
