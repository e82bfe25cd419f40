/*
 * The save batch lives in the inner scope, so it closes before the success or failure event goes
 * out.
 */
#include "phone/shop/PhoneShopPurchase.h"

#include "data/save/PlayerData.h"
#include "foundation/messaging/Messenger.h"

bool TryShopPurchase(std::int32_t cost, const std::function<void(PlayerData&)>& unlock)
{
    bool bought = false;
    {
        PlayerData::SaveBatch purchase;
        PlayerData& player = PlayerData::Data();
        bought = player.TryPurchase(cost);
        // An empty unlock is allowed; calling an empty std::function would throw.
        if (bought && unlock)
            unlock(player);
    }
    if (bought)
        Messenger::Phone_Purchase_Success.Raise();
    else
        Messenger::Phone_Purchase_Fail.Raise();
    return bought;
}
