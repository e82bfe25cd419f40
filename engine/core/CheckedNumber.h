#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// The one conversion for numbers that come from outside (asset files, saves, replies, stores): the
// value as T when T can hold it, else nothing. A fraction going to an integer is truncated toward
// zero, as a cast would; NaN, infinities and anything past T's range give nothing, where a bare cast
// would be undefined.
template<typename T, typename From>
    requires std::is_arithmetic_v<T> && std::is_arithmetic_v<From> && (!std::is_same_v<T, bool>) && (!std::is_same_v<From, bool>)
std::optional<T> CheckedNumber(From value)
{
    if constexpr (std::is_integral_v<T> && std::is_integral_v<From>) {
        if (!std::in_range<T>(value))
            return std::nullopt;
        return static_cast<T>(value);
    } else if constexpr (std::is_integral_v<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
        // 2^digits is exact in any floating type, where T's maximum may not be.
        constexpr From upper = static_cast<From>(std::numeric_limits<T>::max() / 2 + 1) * 2;
        constexpr From lower = std::is_signed_v<T> ? -upper : From(0);
        const From truncated = std::trunc(value);
        if (truncated < lower || truncated >= upper)
            return std::nullopt;
        return static_cast<T>(truncated);
    } else if constexpr (std::is_integral_v<From>) {
        return static_cast<T>(value); // every integer is within a float's range
    } else {
        if (!std::isfinite(value))
            return std::nullopt;
        if (value < static_cast<From>(std::numeric_limits<T>::lowest()) || value > static_cast<From>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(value);
    }
}

// A JSON number (a nlohmann DOM node of any flavour) as T; nothing when the node is no number or T
// cannot hold it.
template<typename T, typename Json>
    requires requires(const Json& node) {
        { node.is_number_unsigned() } -> std::convertible_to<bool>;
        { node.is_number_float() } -> std::convertible_to<bool>;
    }
std::optional<T> JsonNumber(const Json& node)
{
    if (node.is_number_unsigned())
        return CheckedNumber<T>(node.template get<std::uint64_t>());
    if (node.is_number_integer())
        return CheckedNumber<T>(node.template get<std::int64_t>());
    if (node.is_number_float())
        return CheckedNumber<T>(node.template get<double>());
    return std::nullopt;
}

} // namespace engine
