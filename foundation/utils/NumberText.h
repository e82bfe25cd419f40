#pragma once

#include <string>

// Numbers as the game writes them into logs and texts: the shortest text that reads back as the same
// value ("0.1", "5", "-2.75").
class NumberText {
public:
    static std::string Of(float value);
    static std::string Of(double value);
};
