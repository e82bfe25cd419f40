#pragma once

// The map's saved state: nothing yet, written as {}.
class PlayerMapData {
public:
    template<typename Visitor> void Fields(Visitor&) { }
};
