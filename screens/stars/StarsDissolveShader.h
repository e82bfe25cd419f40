#pragma once

// The shader of the trade-in's dissolve: white screen pixels appear in a scattered order over the
// creature as the material's "_Value" runs from 0 to 1, until the picture is covered.
class StarsDissolveShader {
public:
    static constexpr const char* NAME = "ZofZof/ScreenDissolve";

    static void Register();
};
