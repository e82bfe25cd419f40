/*
 * Rounds floats into Int2 and does its distance and division arithmetic. The vector constructors
 * delegate to the float pair, which sends each axis through RoundHalfEven, and both division
 * operators send each axis through Divide, so rounding and the zero check each live in one place.
 */
#include "foundation/math/Int2.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdlib>

namespace {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundHalfEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

std::int32_t Divide(std::int32_t value, std::int32_t divisor)
{
    if (divisor == 0) {
        engine::Log::Error("[Int2] Division by zero; using 0");
        return 0;
    }
    // Integer division drops the fraction towards zero, so -7 / 2 gives -3.
    return value / divisor;
}

} // namespace

Int2::Int2(float x, float y)
    : x(RoundHalfEven(x))
    , y(RoundHalfEven(y))
{
}

Int2::Int2(const glm::vec2& vector)
    : Int2(vector.x, vector.y)
{
}

Int2::Int2(const glm::vec3& vector)
    : Int2(vector.x, vector.y)
{
}

float Int2::Magnitude() const { return static_cast<float>(std::abs(x) + std::abs(y)); }

float Int2::Distance(Int2 a, Int2 b)
{
    // The subtraction is done in whole numbers, before the conversion to float.
    float dx = static_cast<float>(a.x - b.x);
    float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

Int2 operator/(Int2 a, Int2 b) { return { Divide(a.x, b.x), Divide(a.y, b.y) }; }

Int2 operator/(Int2 a, std::int32_t divisor) { return { Divide(a.x, divisor), Divide(a.y, divisor) }; }

std::string Int2::ToString() const { return "int2(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
