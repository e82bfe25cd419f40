#pragma once

#include "engine/core/Component.h"

namespace Vantry::Gdpr {

// An empty component that hosts the consent module's routines on hidden objects.
class RoutineRunner final : public engine::Component { };

} // namespace Vantry::Gdpr
