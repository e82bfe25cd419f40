#pragma once

#include <cstdint>
#include <string>

// A three-way value: -1, 0 or 1 when set through Value; an int is stored unchanged.
struct Trilean {
    std::int32_t value = 0;

    Trilean() = default;
    // true gives 1, false -1.
    Trilean(bool flag)
        : value(flag ? 1 : -1)
    {
    }
    Trilean(std::int32_t number)
        : value(number)
    {
    }
    // 0 for 0.0, else the sign.
    Trilean(float number)
        : value(number == 0.f ? 0 : (number > 0.f ? 1 : -1))
    {
    }

    std::int32_t Value() const { return value; }
    // Stores the sign of `number`.
    void SetValue(std::int32_t number) { value = number > 0 ? 1 : (number < 0 ? -1 : 0); }

    // 0 counts as true.
    explicit operator bool() const { return value >= 0; }
    operator std::int32_t() const { return value; }
    explicit operator float() const { return static_cast<float>(value); }

    std::string ToString() const { return std::to_string(value); }
};
