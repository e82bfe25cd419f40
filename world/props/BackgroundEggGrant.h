#pragma once

#include "data/progression/ItemReceipt.h"
#include "data/vocabulary/EggID.h"

#include "engine/core/Forward.h"

// What every background prop shares: whether the camera rests in the background view, the one way an
// egg is granted, and the layer the pointer ray looks for.
class BackgroundEggGrant {
public:
    // True only while a background manager exists and its camera rests in the background view.
    static bool IsViewingBackground();
    // Whether the player has found that egg.
    static bool IsUnlocked(EggID egg);
    // Unlocks the egg and saves; the caller shows the receipt in the HUD when it is ready.
    static ItemReceipt Grant(EggID egg);
    // The HUD's item row shows the egg.
    static void ShowInHUD(const ItemReceipt& receipt);
    // Puts the object and everything under it on the layer taps on background props are looked for.
    static void MakeInteractable(engine::GameObject& object);
};
