#pragma once

#include "engine/core/FieldVisitor.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

// A value with a switch. It reads as its value whether or not the switch is on; a plain value converts
// to one that is switched off.
template<typename T> struct Toggle {
    bool enabled = false;
    T value {};

    Toggle() = default;
    Toggle(bool enabled, T value)
        : enabled(enabled)
        , value(std::move(value))
    {
    }
    Toggle(T value)
        : value(std::move(value))
    {
    }

    operator const T&() const { return value; }

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("enabled", enabled);
        visitor.Field("value", value);
    }
};

using ToggleBool = Toggle<bool>;
using ToggleColor = Toggle<glm::vec4>;
using ToggleFloat = Toggle<float>;
using ToggleInt = Toggle<int>;
using ToggleString = Toggle<std::string>;
using ToggleVector2 = Toggle<glm::vec2>;
using ToggleVector3 = Toggle<glm::vec3>;
