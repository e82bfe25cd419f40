#pragma once

#include "engine/core/CheckedNumber.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
template<typename T> struct IsJsonList : std::false_type { };
template<typename T, typename Allocator> struct IsJsonList<std::vector<T, Allocator>> : std::true_type { };
} // namespace detail

// The one conversion of a value of asset JSON (a nlohmann DOM node of any flavour) to a field's type:
// a boolean for bool, a number the type can hold for a number (through CheckedNumber, so a fraction
// going to an integer is cut toward zero), a string for std::string, and for a std::vector a list
// whose every element converts. Nothing for any other value.
template<typename T, typename Json> std::optional<T> JsonValueAs(const Json& node)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean())
            return std::nullopt;
        return node.template get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return JsonNumber<T>(node);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string())
            return std::nullopt;
        return node.template get<std::string>();
    } else if constexpr (detail::IsJsonList<T>::value) {
        if (!node.is_array())
            return std::nullopt;
        T list;
        list.reserve(node.size());
        for (const auto& element : node) {
            auto value = JsonValueAs<typename T::value_type>(element);
            if (!value)
                return std::nullopt;
            list.push_back(std::move(*value));
        }
        return list;
    } else {
        static_assert(sizeof(T) == 0, "JsonValueAs cannot read this type");
    }
}

// The one reader of an optional member of an asset's JSON object. Absent or null (or an owner that is
// no object) gives `fallback` quietly; a value that does not convert gives `fallback` after
// `wrong(key, node)`, which says in the asset's own words what was wrong (it may throw to refuse the
// asset). Scenes and templates read their fields through the field visitor, which converts with
// JsonValueAs as well.
template<typename T, typename Json, typename Wrong> T JsonField(const Json& object, std::string_view key, T fallback, Wrong&& wrong)
{
    if (!object.is_object())
        return fallback;
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return fallback;
    if (auto value = JsonValueAs<T>(*found))
        return std::move(*value);
    wrong(key, *found);
    return fallback;
}

// JsonField for readers that take the fallback without a word.
template<typename T, typename Json> T JsonField(const Json& object, std::string_view key, T fallback)
{
    return JsonField<T>(object, key, std::move(fallback), [](std::string_view, const Json&) { });
}

} // namespace engine
