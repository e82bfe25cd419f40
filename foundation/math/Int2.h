/*
 * Holds an integer pair that mixes freely with float vectors: the vector constructors and the
 * vector operators are all implicit. Going to floats keeps the cell values, while coming back
 * rounds each axis. The arithmetic works per axis and returns a new pair, leaving its operands
 * alone.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include <glm/vec2.hpp>

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

// A pair of whole numbers (grid cells, screen pixels). Floats convert by rounding halves to even.
struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Int2() = default;
    // Two ints choose this constructor and two floats the rounding one; one of each is ambiguous
    // and does not compile.
    constexpr Int2(std::int32_t x, std::int32_t y)
        : x(x)
        , y(y)
    {
    }
    Int2(float x, float y);
    Int2(const glm::vec2& vector);
    // Drops z; the conversion back to a 3D vector fills it with 0.
    Int2(const glm::vec3& vector);

    static constexpr Int2 Zero() { return { 0, 0 }; }
    static constexpr Int2 One() { return { 1, 1 }; }
    static constexpr Int2 Up() { return { 0, 1 }; }
    static constexpr Int2 Down() { return { 0, -1 }; }
    static constexpr Int2 Right() { return { 1, 0 }; }
    static constexpr Int2 Left() { return { -1, 0 }; }

    // |x| + |y|.
    float Magnitude() const;
    static float Distance(Int2 a, Int2 b);

    // A float holds whole numbers exactly only up to 16777216 in size; larger ones may be rounded.
    operator glm::vec2() const { return { static_cast<float>(x), static_cast<float>(y) }; }
    operator glm::vec3() const { return { static_cast<float>(x), static_cast<float>(y), 0.f }; }

    friend constexpr Int2 operator+(Int2 a, Int2 b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Int2 operator-(Int2 a, Int2 b) { return { a.x - b.x, a.y - b.y }; }
    friend constexpr Int2 operator-(Int2 a) { return { -a.x, -a.y }; }
    // Multiplies per axis: (2, 3) * (4, 5) gives (8, 15).
    friend constexpr Int2 operator*(Int2 a, Int2 b) { return { a.x * b.x, a.y * b.y }; }
    friend constexpr Int2 operator*(Int2 a, std::int32_t factor) { return { a.x * factor, a.y * factor }; }
    // Truncating division; a zero divisor gives 0 on that axis (logged).
    friend Int2 operator/(Int2 a, Int2 b);
    friend Int2 operator/(Int2 a, std::int32_t divisor);
    friend constexpr bool operator==(Int2 a, Int2 b) = default;

    // "int2(x, y)".
    std::string ToString() const;

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("x", x);
        visitor.Field("y", y);
    }
};
