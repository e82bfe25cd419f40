/*
 * Keeps the enabled lights in the order they were enabled. Enabling appends, disabling or
 * destruction removes, and Main hands out the front entry, so the longest-enabled light wins.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RunLocal.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Light*>& Listed()
{
    static RunLocal<std::vector<Light*>> lights;
    return *lights;
}

} // namespace

Light::~Light()
{
    // A light destroyed while still listed would leave Main a dangling pointer.
    if (_listed)
        std::erase(Listed(), this);
}

Light* Light::Main() { return Listed().empty() ? nullptr : Listed().front(); }

void Light::OnEnable()
{
    if (!_listed) {
        Listed().push_back(this);
        _listed = true;
    }
}

void Light::OnDisable()
{
    if (_listed) {
        std::erase(Listed(), this);
        _listed = false;
    }
}

void Light::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_color", _color);
    visitor.Field("_intensity", _intensity);
}

} // namespace engine
