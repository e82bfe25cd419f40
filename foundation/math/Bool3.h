/*
 * Holds three independent flags that start as false and hands each to a field visitor under its
 * axis name.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

// Three flags, one per axis.
struct Bool3 {
    bool x = false;
    bool y = false;
    bool z = false;

    Bool3() = default;
    Bool3(bool x, bool y, bool z)
        : x(x)
        , y(y)
        , z(z)
    {
    }

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("x", x);
        visitor.Field("y", y);
        visitor.Field("z", z);
    }
};
