#pragma once

#include "data/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "world/Forward.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One picture of the avatar (the head, the body or a part of an item): it sorts by its layer and takes
// its colours by its colour mode, each time it is enabled.
class PlayerAvatarSprite : public AbstractBehaviour {
public:
    enum class ColorMode : std::int32_t {
        Default = 0,
        Assigned = 1,
        CustomHue = 100,
        RGB_Replace = 200,
        Hair = 300,
        Skin = 400,
        Eyes = 500,
        Clothes = 600,
        Accessory = 700,
    };

    enum class ColorID : std::int32_t {
        None = 0,
        Skin = 10,
        SkinShadow = 11,
        SkinNose = 12,
        Hair = 50,
        HairShadow = 51,
        HairEyebrow = 52,
        Eye = 100,
        EyeShadow = 101,
        EyeShine = 102,
        Clothes = 200,
        ClothesShadow = 201,
        Accessory = 300,
        AccessoryShadow = 301,
    };

    struct Layer {
        std::string_view name;
        std::string_view id;
        int depth;
    };

    static constexpr std::array<Layer, 18> LAYERS { {
        { "Behind All", "behind", -31000 },
        { "Background", "bg", -30000 },
        { "Hair", "hair", 10000 },
        { "Hair Front", "hair_above_all", 20000 },
        { "Hair Behind", "hair_behind_all", -20000 },
        { "Shirt (Above)", "shirt_front", -8000 },
        { "Shirt (Behind)", "shirt_behind", -12000 },
        { "Head", "base_head", 0 },
        { "Body", "base_body", -10000 },
        { "Eyes", "face_eyes", 11000 },
        { "Eyebrows", "face_eyebrows", 12000 },
        { "Nose", "face_nose", 2000 },
        { "Mouth", "face_mouth", 1000 },
        { "Face Hair (Above)", "face_hairfront", 13000 },
        { "Face Hair (Behind)", "face_hairback", 500 },
        { "Ears", "face_ears", 4000 },
        { "Face Accessory", "face_accessory", 5000 },
        { "Above", "front", 31000 },
    } };

    // Which layer a sprite is on, and how far above the layer's depth it sorts.
    struct LayerProperties {
        std::string id = "base_body";
        int depthOffset = 0;

        // An id no layer has (compared lower-cased) is logged and becomes "base_body".
        void Validate();
        int Depth() const { return GetLayerDepth(id) + depthOffset; }

        // The depth of the first layer with the lower-cased id; 0 (logged) when none has it.
        static int GetLayerDepth(std::string_view id);
        static bool DoesLayerIdExist(std::string_view id);
        static std::string ValidateLayerID(std::string_view id);

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("depthOffset", depthOffset);
        }
    };

    const LayerProperties& GetLayerProperties() const { return _layerProperties; }
    ColorMode Mode() const { return _colorMode; }
    ColorID Color() const { return _colorID; }
    // Sorts the renderer by the layer and colours it by the mode (see the class comment).
    void Validate();

    // The item colour a colour id names, from the colour item of its slot; white for None. An id
    // outside the table is logged and reads white from the skin colour item.
    static glm::vec4 ColorOf(ColorID id, const PlayerAvatar& avatar);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnEnabled() override;

private:
    LayerProperties _layerProperties;
    ColorMode _colorMode = ColorMode::Default;
    ColorID _colorID = ColorID::None;
    engine::Ref<PlayerAvatar> _avatar;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

constexpr auto EnumEntries(PlayerAvatarSprite::ColorMode)
{
    using enum PlayerAvatarSprite::ColorMode;
    return std::to_array<EnumEntry<PlayerAvatarSprite::ColorMode>>({
        { Default, "Default" },
        { Assigned, "Assigned" },
        { CustomHue, "CustomHue" },
        { RGB_Replace, "RGB_Replace" },
        { Hair, "Hair" },
        { Skin, "Skin" },
        { Eyes, "Eyes" },
        { Clothes, "Clothes" },
        { Accessory, "Accessory" },
    });
}

constexpr auto EnumEntries(PlayerAvatarSprite::ColorID)
{
    using enum PlayerAvatarSprite::ColorID;
    return std::to_array<EnumEntry<PlayerAvatarSprite::ColorID>>({
        { None, "None" },
        { Skin, "Skin" },
        { SkinShadow, "SkinShadow" },
        { SkinNose, "SkinNose" },
        { Hair, "Hair" },
        { HairShadow, "HairShadow" },
        { HairEyebrow, "HairEyebrow" },
        { Eye, "Eye" },
        { EyeShadow, "EyeShadow" },
        { EyeShine, "EyeShine" },
        { Clothes, "Clothes" },
        { ClothesShadow, "ClothesShadow" },
        { Accessory, "Accessory" },
        { AccessoryShadow, "AccessoryShadow" },
    });
}
