/*
 * Builds receipts that name one kind of thing to grant, through factories that set the type first
 * and then the fields of that type. Other fields keep their defaults, so ItemType has to be read
 * before them: a star receipt still answers EggID::Plain, and a device receipt has a count of 0.
 * The factories check nothing, so an empty id or a negative count is carried as given.
 */
#include "data/progression/ItemReceipt.h"

#include "data/catalogues/AvatarItemProperties.h"
#include "data/catalogues/BackgroundProperties.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/catalogues/EggProperties.h"

ItemReceipt ItemReceipt::Consumable(::ConsumableItemID id, std::int32_t count)
{
    ItemReceipt receipt(Type::Consumable);
    receipt._consumableItemID = id;
    receipt._count = count;
    return receipt;
}

ItemReceipt ItemReceipt::Gifts(std::int32_t count)
{
    ItemReceipt receipt(Type::Gifts);
    receipt._count = count;
    return receipt;
}

ItemReceipt ItemReceipt::Device(std::string skinID)
{
    ItemReceipt receipt(Type::Device);
    receipt._deviceSkinID = std::move(skinID);
    return receipt;
}

ItemReceipt ItemReceipt::Device(const DeviceSkinProperties& skin) { return Device(skin.ID()); }

ItemReceipt ItemReceipt::Avatar(std::string itemID)
{
    ItemReceipt receipt(Type::Avatar);
    receipt._avatarSkinID = std::move(itemID);
    return receipt;
}

ItemReceipt ItemReceipt::Avatar(const AvatarItemProperties& item) { return Avatar(item.ID()); }

ItemReceipt ItemReceipt::Background(std::string backgroundID)
{
    ItemReceipt receipt(Type::Background);
    receipt._backgroundID = std::move(backgroundID);
    return receipt;
}

ItemReceipt ItemReceipt::Background(const BackgroundProperties& background) { return Background(background.ID()); }

ItemReceipt ItemReceipt::Egg(::EggID id)
{
    ItemReceipt receipt(Type::Egg);
    receipt._eggID = id;
    return receipt;
}

ItemReceipt ItemReceipt::Egg(const EggProperties& egg) { return Egg(egg.ID()); }

ItemReceipt ItemReceipt::DeviceSlot() { return ItemReceipt(Type::DeviceSlot); }

ItemReceipt ItemReceipt::Stars(std::int32_t count)
{
    ItemReceipt receipt(Type::Stars);
    receipt._count = count;
    return receipt;
}

// Shares the device skin field with Device, so only the type tells a family id from a skin id.
ItemReceipt ItemReceipt::DeviceSkinFamily(std::string familyID)
{
    ItemReceipt receipt(Type::DeviceSkinFamily);
    receipt._deviceSkinID = std::move(familyID);
    return receipt;
}
