/*
 * Passes the props' questions and rewards on to the background manager, the player data and the
 * HUD message, and holds no state of its own.
 */
#include "world/props/BackgroundEggGrant.h"

#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/SceneObjectExtensions.h"
#include "foundation/messaging/Messenger.h"
#include "world/BackgroundManager.h"

bool BackgroundEggGrant::IsViewingBackground()
{
    const BackgroundManager* manager = BackgroundManager::Instance();
    return manager && manager->IsViewingBackground();
}

bool BackgroundEggGrant::IsUnlocked(EggID egg) { return PlayerData::Data().IsEggUnlocked(egg); }

// The receipt handed back has already been processed, so a caller can wait before passing it to
// ShowInHUD without delaying the unlock.
ItemReceipt BackgroundEggGrant::Grant(EggID egg)
{
    ItemReceipt receipt = ItemReceipt::Egg(egg);
    PlayerData::Data().ProcessItemReceipt(receipt);
    return receipt;
}

void BackgroundEggGrant::ShowInHUD(const ItemReceipt& receipt)
{
    // Without a listener the receipt is dropped, not queued.
    if (Messenger::UI_ShowItemInHUD.HasListeners())
        Messenger::UI_ShowItemInHUD.Raise(receipt);
}

void BackgroundEggGrant::MakeInteractable(engine::GameObject& object)
{
    SceneObjectExtensions::SetLayerRecursively(object, Layers::BackgroundInteractable);
}
