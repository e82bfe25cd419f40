#pragma once

#include <cstdint>
#include <functional>

class PlayerData;

// One purchase in a phone shop (an avatar item, a device skin, a room background, an egg hint): the
// stars paid and what they bought, with the goals the unlock counts, reach the store in one write;
// when the balance is short nothing changes. Phone_Purchase_Success or Phone_Purchase_Fail is raised
// once the outcome is stored. Answers whether the purchase was made.
bool TryShopPurchase(std::int32_t cost, const std::function<void(PlayerData&)>& unlock);
