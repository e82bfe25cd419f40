/*
 * Holds an integer triple with per-axis arithmetic and named unit directions. Unlike Int2, it
 * converts to and from a float vector only when asked, so rounding is always visible at the call.
 * Scaling by an int stays in whole numbers, while multiplying by a float vector yields a float
 * vector.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

#include <glm/vec3.hpp>

#include <cstdint>

// Three whole numbers (map cells). A 3D vector converts by rounding each axis, halves to even.
struct Int3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Int3() = default;
    constexpr Int3(std::int32_t x, std::int32_t y, std::int32_t z)
        : x(x)
        , y(y)
        , z(z)
    {
    }
    // Being explicit, this keeps a float position from turning into a cell unnoticed when passed
    // as an argument.
    explicit Int3(const glm::vec3& vector);

    static constexpr Int3 Zero() { return { 0, 0, 0 }; }
    static constexpr Int3 One() { return { 1, 1, 1 }; }
    static constexpr Int3 Up() { return { 0, 1, 0 }; }
    static constexpr Int3 Down() { return { 0, -1, 0 }; }
    static constexpr Int3 Right() { return { 1, 0, 0 }; }
    static constexpr Int3 Left() { return { -1, 0, 0 }; }
    // Depth runs along z, with forward positive; y is the vertical axis.
    static constexpr Int3 Forward() { return { 0, 0, 1 }; }
    static constexpr Int3 Back() { return { 0, 0, -1 }; }

    explicit operator glm::vec3() const { return { static_cast<float>(x), static_cast<float>(y), static_cast<float>(z) }; }

    friend constexpr Int3 operator+(Int3 a, Int3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend constexpr Int3 operator-(Int3 a, Int3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend constexpr Int3 operator-(Int3 a) { return { -a.x, -a.y, -a.z }; }
    friend constexpr Int3 operator*(Int3 a, std::int32_t factor) { return { a.x * factor, a.y * factor, a.z * factor }; }
    // The component-wise product as a 3D vector.
    friend glm::vec3 operator*(Int3 a, const glm::vec3& b)
    {
        // Converting before multiplying keeps the fractions: (2, 3, 4) times (0.5, 0.5, 0.5) gives
        // (1, 1.5, 2).
        return { static_cast<float>(a.x) * b.x, static_cast<float>(a.y) * b.y, static_cast<float>(a.z) * b.z };
    }
    friend constexpr bool operator==(Int3 a, Int3 b) = default;

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("x", x);
        visitor.Field("y", y);
        visitor.Field("z", z);
    }
};
