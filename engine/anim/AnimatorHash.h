#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The animator's name hash of a state path or parameter name (32-bit FNV-1a).
constexpr int AnimatorHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

} // namespace engine
