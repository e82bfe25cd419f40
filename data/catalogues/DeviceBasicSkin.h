/*
 * Holds the plain data of a base skin: its id, material path, availability flags, price and level.
 * A visitor fills or reads the fields through Fields, which pairs each member with its name as a
 * string, so renaming a member there changes the key the visitor sees. The derived type adds one
 * flag for entries of the catalogue's list.
 */
#pragma once

#include <cstdint>
#include <string>

// A base skin: a colour scheme shared by every device model (DeviceDatabase::BasicSkin).
class DeviceBasicSkin {
public:
    const std::string& ID() const { return _id; }
    const std::string& MaterialPath() const { return _materialPath; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }
    bool IsObtainableFromGift() const { return _isObtainableFromGift; }
    bool IsBuyable() const { return _isBuyable; }
    std::int32_t Price() const { return _price; }
    std::int32_t RequiredLevel() const { return _requiredLevel; }
    std::string LocalisationNamePath() const;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_materialPath", _materialPath);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        visitor.Field("_isObtainableFromGift", _isObtainableFromGift);
        visitor.Field("_isBuyable", _isBuyable);
        visitor.Field("_price", _price);
        visitor.Field("_requiredLevel", _requiredLevel);
    }

protected:
    std::string _id;
    std::string _materialPath;
    bool _isAvailableInGame = false;
    bool _isObtainableFromGift = false;
    bool _isBuyable = false;
    // A record whose price is never visited costs 10, not 0.
    std::int32_t _price = 10;
    std::int32_t _requiredLevel = 0;
};

// A base skin of the catalogue's own list (DeviceDatabase::DefaultBasicSkin).
class DeviceDefaultBasicSkin : public DeviceBasicSkin {
public:
    bool IsDefault() const { return _isDefault; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        // The base-class qualifier is needed: this Fields hides the inherited one, so an
        // unqualified call would recurse without end.
        DeviceBasicSkin::Fields(visitor);
        visitor.Field("_isDefault", _isDefault);
    }

private:
    bool _isDefault = false;
};
