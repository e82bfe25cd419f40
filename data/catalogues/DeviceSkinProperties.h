#pragma once

#include "data/Forward.h"
#include "data/catalogues/DeviceBasicSkin.h"
#include "data/catalogues/DeviceSkinColors.h"
#include "data/catalogues/DeviceViewCustomizerData.h"

#include <cstdint>
#include <memory>
#include <string>

// One unlockable device skin: a device model painted with a base skin (DeviceProperties::SkinProperties).
// Its id is the model id, a hyphen and the base-skin id. Values that combine the device and the base
// skin read through the link to its device, which GetSkin and GetSkinFromID set: always fetch skins
// through them. An unlinked skin answers as unavailable.
class DeviceSkinProperties {
public:
    using Colors = DeviceSkinColors;

    const std::string& ID() const { return _id; }
    const DeviceProperties* ParentDeviceProperties() const { return _parentItem; }
    void ValidateWithParent(const DeviceProperties* parent) const { _parentItem = parent; }

    // The effective base skin: the inline one when custom, else the catalogue's (the first base skin
    // when the catalogue lacks the id).
    const DeviceBasicSkin& Skin() const;
    const std::string& BaseSkinID() const { return Skin().ID(); }
    bool IsBasicSkinValid() const;

    bool IsAvailableInGame() const;
    bool IsObtainableFromGift() const;
    bool IsUnlockedByDefault() const { return IsAvailableInGame() && _isUnlockedByDefault; }
    bool IsBuyable() const;
    std::int32_t BuyPrice() const;
    std::int32_t LevelRequirement() const;

    std::string LocalisationNamePath() const { return Skin().LocalisationNamePath(); }
    std::string IconPath() const { return "DeviceThumbnails/" + _id; }
    const std::string& SkinMaterialPath() const { return Skin().MaterialPath(); }
    // The skin material's main texture. Until the renderer has its own material files, a skin
    // material's main texture is the PNG at the material's own resource path.
    std::shared_ptr<const ::SkinTexture> SkinTexture() const;
    // Writes each colour's default from its cell of the skin texture, then answers the colours.
    const Colors& SkinColors() const;
    const DeviceViewCustomizerData& CustomizerData() const { return _customizerData; }

    // The placeholder skin of a slot without a device: id "none", base skin "default", linked to a
    // placeholder device "none".
    static const DeviceSkinProperties& None();
    static constexpr const char* PLACEHOLDER_BASIC_SKIN = "default";

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_useCustomSkin", _useCustomSkin);
        visitor.Field("_basicSkin", _basicSkin);
        visitor.Field("_customSkin", _customSkin);
        visitor.Field("_isUnlockedByDefault", _isUnlockedByDefault);
        visitor.Field("_customizerData", _customizerData);
        visitor.Field("_skinColors", _skinColors);
    }

private:
    std::string _id;
    bool _useCustomSkin = false;
    std::string _basicSkin;
    DeviceBasicSkin _customSkin;
    bool _isUnlockedByDefault = false;
    DeviceViewCustomizerData _customizerData;
    mutable Colors _skinColors;
    // Not saved: the device this skin belongs to (a back-pointer into the same catalogue).
    mutable const DeviceProperties* _parentItem = nullptr;
};
