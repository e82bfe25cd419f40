#pragma once

// The avatar's recolouring shader, "ZofZof/AvatarRecolor": the sprite's red, green and blue masks
// become R * "_R" + G * "_G" + B * "_B" (black stays the outline), its alpha is kept, and the
// renderer's colour and "_Color" tint the result.
class AvatarShaders {
public:
    static constexpr const char* RECOLOR = "ZofZof/AvatarRecolor";

    // Registers the shader once; the world's type registration calls it, so that the avatar's
    // material assets find it when they load.
    static void Register();
};
