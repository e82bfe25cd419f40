#pragma once

#include "engine/core/Services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One member of an enumeration's name table.
template<typename T> struct EnumEntry {
    T value;
    std::string_view name;
};

// Every game enumeration declares its name table next to itself, found by argument lookup:
//   constexpr auto EnumEntries(CreatureID) { return std::to_array<EnumEntry<CreatureID>>({ ... }); }
// The names are the members' names as the game spells them (paths, logs and analytics use them).
template<typename T>
concept NamedEnum = std::is_enum_v<T> && requires { EnumEntries(T {}); };

// Listing, stepping, picking and parsing the values of a named enumeration.
// Values are listed in ascending order taken as unsigned numbers: the non-negative values rising,
// then the negative ones from the most negative up to -1.
template<NamedEnum T> class EnumUtils {
public:
    static std::span<const T> GetValues()
    {
        static const std::vector<T> values = [] {
            std::vector<T> sorted;
            for (const auto& entry : EnumEntries(T {}))
                sorted.push_back(entry.value);
            std::stable_sort(sorted.begin(), sorted.end(), [](T a, T b) { return Unsigned(a) < Unsigned(b); });
            return sorted;
        }();
        return values;
    }

    static std::vector<std::string> GetValuesAsStrings()
    {
        std::vector<std::string> names;
        for (T value : GetValues())
            names.emplace_back(GetName(value));
        return names;
    }

    static int GetCount() { return static_cast<int>(GetValues().size()); }
    static T GetFirst() { return GetValues().front(); }
    static T GetLast() { return GetValues().back(); }

    // The position of the first value equal to current; 0 when current is not a value of T.
    static int GetIndex(T current)
    {
        auto values = GetValues();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == current)
                return static_cast<int>(i);
        }
        return 0;
    }

    static float GetPercentage(T current)
    {
        int last = GetIndex(GetLast());
        return last == 0 ? 0.0f : static_cast<float>(GetIndex(current)) / static_cast<float>(last);
    }

    static T Next(T current)
    {
        auto values = GetValues();
        return values[(static_cast<std::size_t>(GetIndex(current)) + 1) % values.size()];
    }

    static T Previous(T current)
    {
        auto values = GetValues();
        int index = GetIndex(current);
        return values[index == 0 ? values.size() - 1 : static_cast<std::size_t>(index - 1)];
    }

    static T Random() { return GetValues()[static_cast<std::size_t>(engine::Services::Rng().Range(0, GetCount()))]; }

    static bool IsDefined(T value)
    {
        for (const auto& entry : EnumEntries(T {})) {
            if (entry.value == value)
                return true;
        }
        return false;
    }

    // The member name; empty for a value that has no member.
    static std::string_view GetName(T value)
    {
        for (const auto& entry : EnumEntries(T {})) {
            if (entry.value == value)
                return entry.name;
        }
        return {};
    }

    // The member name, or the value's decimal number when it has no member (as logs show it).
    static std::string ToString(T value)
    {
        std::string_view name = GetName(value);
        if (!name.empty())
            return std::string(name);
        return std::to_string(static_cast<std::int64_t>(value));
    }

    // The first value whose name equals name exactly; the first value when none does.
    static T Parse(std::string_view name)
    {
        T result;
        TryParse(name, result);
        return result;
    }

    static bool TryParse(std::string_view name, T& result)
    {
        for (T value : GetValues()) {
            if (GetName(value) == name) {
                result = value;
                return true;
            }
        }
        result = GetFirst();
        return false;
    }

private:
    static std::uint64_t Unsigned(T value)
    {
        using Underlying = std::underlying_type_t<T>;
        return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Underlying>>(static_cast<Underlying>(value)));
    }
};

// The member name or number of any named enumeration value.
template<NamedEnum T> std::string EnumName(T value) { return EnumUtils<T>::ToString(value); }
