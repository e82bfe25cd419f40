/*
 * Turns floating-point numbers into text through std::to_chars, independent of the locale.
 */
#include "foundation/utils/NumberText.h"

#include <array>
#include <charconv>

namespace {

template<typename T> std::string Shortest(T value)
{
    std::array<char, 64> buffer {};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // std::to_chars writes no terminator, so result.ptr marks the end.
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string NumberText::Of(float value) { return Shortest(value); }

std::string NumberText::Of(double value) { return Shortest(value); }
