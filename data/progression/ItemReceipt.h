#pragma once

#include "data/Forward.h"
#include "data/vocabulary/ConsumableItemID.h"
#include "data/vocabulary/EggID.h"
#include "foundation/EnumUtils.h"

#include <cstdint>
#include <string>

// One grant of the economy: one thing of one kind. Level-ups, goals, gifts, reward codes, the follow
// and share rewards, dialogue and scene pickups all grant through PlayerData::ProcessItemReceipt,
// which writes each grant with the goals it counts. Saved (reward-code tables, authored content)
// with the fields below; a factory sets only the fields of its kind.
class ItemReceipt {
public:
    enum class Type : std::int32_t {
        Consumable = 0,
        Gifts = 10,
        Device = 100,
        Avatar = 110,
        Background = 120,
        Egg = 200,
        DeviceSlot = 300,
        Stars = 400,
        // A skin family id in the device skin field; not granted.
        DeviceSkinFamily = 500,
    };

    ItemReceipt() = default;

    static ItemReceipt Consumable(::ConsumableItemID id, std::int32_t count);
    static ItemReceipt Gifts(std::int32_t count);
    static ItemReceipt Device(std::string skinID);
    static ItemReceipt Device(const DeviceSkinProperties& skin);
    static ItemReceipt Avatar(std::string itemID);
    static ItemReceipt Avatar(const AvatarItemProperties& item);
    static ItemReceipt Background(std::string backgroundID);
    static ItemReceipt Background(const BackgroundProperties& background);
    static ItemReceipt Egg(::EggID id);
    static ItemReceipt Egg(const EggProperties& egg);
    // One more device slot; nothing is stored (slots follow from the level).
    static ItemReceipt DeviceSlot();
    static ItemReceipt Stars(std::int32_t count);
    static ItemReceipt DeviceSkinFamily(std::string familyID);

    Type ItemType() const { return _type; }
    ::ConsumableItemID ConsumableItemID() const { return _consumableItemID; }
    const std::string& AvatarSkinID() const { return _avatarSkinID; }
    const std::string& BackgroundID() const { return _backgroundID; }
    const std::string& DeviceSkinID() const { return _deviceSkinID; }
    ::EggID EggID() const { return _eggID; }
    std::int32_t Count() const { return _count; }

    friend bool operator==(const ItemReceipt&, const ItemReceipt&) = default;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_type", _type);
        visitor.Field("_consumableItemID", _consumableItemID);
        visitor.Field("_avatarSkinID", _avatarSkinID);
        visitor.Field("_backgroundID", _backgroundID);
        visitor.Field("_deviceSkinID", _deviceSkinID);
        visitor.Field("_eggID", _eggID);
        visitor.Field("_count", _count);
    }

private:
    explicit ItemReceipt(Type type)
        : _type(type)
    {
    }

    Type _type = Type::Consumable;
    ::ConsumableItemID _consumableItemID = ::ConsumableItemID::None;
    std::string _avatarSkinID;
    std::string _backgroundID;
    std::string _deviceSkinID;
    ::EggID _eggID = ::EggID::Plain;
    std::int32_t _count = 0;
};

constexpr auto EnumEntries(ItemReceipt::Type)
{
    using enum ItemReceipt::Type;
    return std::to_array<EnumEntry<ItemReceipt::Type>>({
        { Consumable, "Consumable" },
        { Gifts, "Gifts" },
        { Device, "Device" },
        { Avatar, "Avatar" },
        { Background, "Background" },
        { Egg, "Egg" },
        { DeviceSlot, "DeviceSlot" },
        { Stars, "Stars" },
        { DeviceSkinFamily, "DeviceSkinFamily" },
    });
}
