#pragma once

#include "engine/core/Forward.h"

namespace engine {

// The per-clip data of a custom timeline track, made for every clip when a director builds its graph.
// Its fields are read from the clip's saved "fields"; a reference field is saved as the name of one of
// the director's exposed references.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;
    virtual void Fields(FieldVisitor&) { }
};

} // namespace engine
