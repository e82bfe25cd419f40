/*
 * Gives one avatar sprite its sorting order, material and colour from three stored settings: the
 * layer properties, the colour mode and the colour id. Both lifecycle hooks lead to Validate,
 * which repairs the layer id, finds the renderer and the avatar, sorts the renderer and then picks
 * a material by mode. Hair, skin, eyes, clothes and accessory modes use a shared material from the
 * avatar's references, while Assigned tints the default material with a colour that ColorOf reads
 * from the avatar's chosen items. Layer ids are resolved against the LAYERS table, ignoring the
 * case of the id passed in.
 */
#include "world/avatar/PlayerAvatarSprite.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "world/avatar/PlayerAvatar.h"
#include "world/avatar/PlayerAvatarReferences.h"

namespace {

// The result points into the static LAYERS table, so it stays valid after the call; null means
// that no layer has the id.
const PlayerAvatarSprite::Layer* FindLayer(std::string_view id)
{
    // Only the argument is lower-cased, so ids in LAYERS must be written in lower case or they
    // can't be found.
    const std::string lower = LowerCase(id);
    for (const PlayerAvatarSprite::Layer& layer : PlayerAvatarSprite::LAYERS)
        if (layer.id == lower)
            return &layer;
    return nullptr;
}

} // namespace

// A result of 0 does not prove that the id is unknown, because "base_head" has that depth too;
// DoesLayerIdExist tells the two apart.
int PlayerAvatarSprite::LayerProperties::GetLayerDepth(std::string_view id)
{
    if (const Layer* layer = FindLayer(id))
        return layer->depth;
    engine::Log::Warning("Layer '" + std::string(id) + "' not found. Returning depth of 0");
    return 0;
}

bool PlayerAvatarSprite::LayerProperties::DoesLayerIdExist(std::string_view id) { return FindLayer(id) != nullptr; }

// Returns the lower-cased id, so "Face_Nose" becomes "face_nose". An unknown id ends up at the
// depth of "base_body", -10000, and not at the 0 that GetLayerDepth gives for it.
std::string PlayerAvatarSprite::LayerProperties::ValidateLayerID(std::string_view id)
{
    if (DoesLayerIdExist(id))
        return LowerCase(id);
    engine::Log::Error("[AvatarSprite] Sprite layerID '" + std::string(id) + "' is not valid.\r\nSetting to default");
    return "base_body";
}

void PlayerAvatarSprite::LayerProperties::Validate() { id = ValidateLayerID(id); }

// Each colour id maps to a slot and one of the shades of the item chosen there: Hair, HairShadow
// and HairEyebrow all read the HairColor item.
glm::vec4 PlayerAvatarSprite::ColorOf(ColorID id, const PlayerAvatar& avatar)
{
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    auto item = [&](AvatarSlot slot) { return database.GetValidItemWithID(avatar.Data().Get(slot), slot); };
    constexpr glm::vec4 WHITE { 1, 1, 1, 1 };
    // Taking the getter as a member pointer lets the cases share one lookup and one fallback: a
    // slot without a valid item gives white.
    auto read = [&](AvatarSlot slot, glm::vec4 (AvatarItemProperties::*color)() const) {
        const AvatarItemProperties* found = item(slot);
        return found ? (found->*color)() : WHITE;
    };
    // There is no default label, so a number outside the enum falls out of the switch to the log
    // and white below.
    switch (id) {
    case ColorID::None: return WHITE;
    case ColorID::Skin: return read(AvatarSlot::SkinColor, &AvatarItemProperties::SkinColor);
    case ColorID::SkinShadow: return read(AvatarSlot::SkinColor, &AvatarItemProperties::SkinColorShadow);
    case ColorID::SkinNose: return read(AvatarSlot::SkinColor, &AvatarItemProperties::SkinNoseColor);
    case ColorID::Hair: return read(AvatarSlot::HairColor, &AvatarItemProperties::HairColor);
    case ColorID::HairShadow: return read(AvatarSlot::HairColor, &AvatarItemProperties::HairColorShadow);
    case ColorID::HairEyebrow: return read(AvatarSlot::HairColor, &AvatarItemProperties::HairEyebrowColor);
    case ColorID::Eye: return read(AvatarSlot::EyeColor, &AvatarItemProperties::EyeColor);
    case ColorID::EyeShadow: return read(AvatarSlot::EyeColor, &AvatarItemProperties::EyeColorShadow);
    case ColorID::EyeShine: return read(AvatarSlot::EyeColor, &AvatarItemProperties::EyeColorShine);
    case ColorID::Clothes: return read(AvatarSlot::ShirtColor, &AvatarItemProperties::ItemColor);
    case ColorID::ClothesShadow: return read(AvatarSlot::ShirtColor, &AvatarItemProperties::ItemColorShadow);
    case ColorID::Accessory: return read(AvatarSlot::AccessoryColor, &AvatarItemProperties::ItemColor);
    case ColorID::AccessoryShadow: return read(AvatarSlot::AccessoryColor, &AvatarItemProperties::ItemColorShadow);
    }
    engine::Log::Error("[PlayerAvatarSprite] ColorID." + EnumName(id) + " has not been configured.");
    return WHITE;
}

// Validate works everything out from the stored fields, so running it here as well as in OnEnabled
// does no harm.
void PlayerAvatarSprite::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    Validate();
}

void PlayerAvatarSprite::OnEnabled()
{
    AbstractBehaviour::OnEnabled();
    Validate();
}

void PlayerAvatarSprite::Validate()
{
    // The id must be repaired before Depth reads it below, or an unknown one would sort at 0 plus
    // the offset.
    _layerProperties.Validate();
    // Both references are looked up only while empty, so later calls reuse them.
    if (!_spriteRenderer)
        _spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    // Sorting needs no avatar, so it comes before the check that may return. A "face_nose" sprite
    // with an offset of 5 gets order 2005.
    if (renderer)
        renderer->SetSortingOrder(_layerProperties.Depth());
    if (!_avatar)
        _avatar = engine::Ref<PlayerAvatar>(gameObject().GetComponentInParent<PlayerAvatar>(true));
    PlayerAvatar* avatar = _avatar.Get();
    PlayerAvatarReferences* references = avatar ? avatar->References() : nullptr;
    if (!renderer || !references)
        return;
    // White replaces any tint the renderer still has, for instance from an earlier Assigned pass.
    auto recolor = [&](engine::Material* material) {
        renderer->SetColor(glm::vec4(1));
        renderer->SetSharedMaterial(material);
    };
    switch (_colorMode) {
    // Only the material changes here; the renderer keeps the colour it has.
    case ColorMode::Default: renderer->SetSharedMaterial(references->DefaultSpriteMaterial()); return;
    case ColorMode::Assigned:
        renderer->SetSharedMaterial(references->DefaultSpriteMaterial());
        // None keeps the renderer's own colour. Without this check ColorOf would turn it white.
        if (_colorID != ColorID::None)
            renderer->SetColor(ColorOf(_colorID, *avatar));
        return;
    case ColorMode::Hair: recolor(references->HairMaterial()); return;
    case ColorMode::Skin: recolor(references->SkinMaterial()); return;
    case ColorMode::Eyes: recolor(references->EyesMaterial()); return;
    case ColorMode::Clothes: recolor(references->ClothesMaterial()); return;
    case ColorMode::Accessory: recolor(references->AccessoryMaterial()); return;
    case ColorMode::CustomHue:
    case ColorMode::RGB_Replace: break;
    }
    engine::Log::Error("[PlayerAvatarSprite] ColorMode." + EnumName(_colorMode) + " has not been configured.");
}

// The avatar and renderer references are not visited, since Validate finds them on the game object
// and its parents.
void PlayerAvatarSprite::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_layerProperties", _layerProperties);
    visitor.Field("_colorMode", _colorMode);
    visitor.Field("_colorID", _colorID);
}
