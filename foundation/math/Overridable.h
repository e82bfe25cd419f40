#pragma once

#include "engine/core/FieldVisitor.h"
#include "foundation/tween/Easing.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

// An authored tunable: a default in code, a custom value in content data and a flag choosing it.
// A plain value converts to one whose default and custom values are both that value.
template<typename T> class Overridable {
public:
    T defaultValue {};
    T customValue {};
    bool useCustom = false;

    Overridable() = default;
    Overridable(T value)
        : defaultValue(value)
        , customValue(value)
    {
    }
    Overridable(T defaultValue, T customValue)
        : defaultValue(std::move(defaultValue))
        , customValue(std::move(customValue))
    {
    }

    const T& Value() const { return useCustom ? customValue : defaultValue; }

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("defaultValue", defaultValue);
        visitor.Field("customValue", customValue);
        visitor.Field("useCustom", useCustom);
    }
};

using OverridableBool = Overridable<bool>;
using OverridableColor = Overridable<glm::vec4>;
using OverridableEase = Overridable<Easing::Type>;
using OverridableFloat = Overridable<float>;
using OverridableInt = Overridable<int>;
using OverridableString = Overridable<std::string>;
using OverridableVector2 = Overridable<glm::vec2>;
using OverridableVector3 = Overridable<glm::vec3>;
