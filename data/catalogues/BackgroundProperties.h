/*
 * Holds one background record, filled through Fields(), and derives its picture paths and name key
 * from the id. The default-unlock and gift getters also require availability, so
 * BackgroundDatabase gets the combined answer from them.
 */
#pragma once

#include "foundation/scenes/Scenes.h"

#include <cstdint>
#include <string>

// One room background: the scene loaded behind the devices and how the player gets it.
class BackgroundProperties {
public:
    const std::string& ID() const { return _id; }
    Scenes Scene() const { return _scene; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }
    bool IsUnlockedByDefault() const { return _isUnlockedByDefault && _isAvailableInGame; }
    bool IsObtainableFromGift() const { return _isObtainableFromGift && _isAvailableInGame; }
    bool IsBuyable() const { return _isBuyable; }
    std::int32_t BuyPrice() const { return _price; }
    std::int32_t LevelRequirement() const { return _levelRequirement; }

    // The id is used exactly as stored, without lower-casing: "beach" gives
    // "BackgroundPictures/img_bg_photo_beach". Changing an id therefore changes all three strings
    // built here.
    std::string PhotoSpritePath() const { return "BackgroundPictures/img_bg_photo_" + _id; }
    std::string IconSpritePath() const { return "BackgroundPictures/img_bg_icon_" + _id; }
    std::string LocalisationPath() const { return "backgrounds/" + _id; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_scene", _scene);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        visitor.Field("_isUnlockedByDefault", _isUnlockedByDefault);
        visitor.Field("_isObtainableFromGift", _isObtainableFromGift);
        visitor.Field("_isBuyable", _isBuyable);
        visitor.Field("_price", _price);
        visitor.Field("_levelRequirement", _levelRequirement);
    }

private:
    std::string _id;
    Scenes _scene = Scenes::None;
    // Starts false, so a record that does not set it is neither unlocked by default nor giftable,
    // whatever its other flags say.
    bool _isAvailableInGame = false;
    bool _isUnlockedByDefault = false;
    bool _isObtainableFromGift = false;
    bool _isBuyable = false;
    std::int32_t _price = 10;
    std::int32_t _levelRequirement = 0;
};
