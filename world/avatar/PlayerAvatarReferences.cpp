/*
 * Maps the avatar's slots to their containers, empties them, and keeps five material copies
 * coloured from the avatar's shown assignment. The copies are made once and never replaced, so a
 * sprite that holds one picks up new colours as soon as UpdateMaterials runs. Nothing here watches
 * the assignment: after a change, colours follow at the next call of a recoloured material's
 * getter, Refresh or UpdateMaterials. Awake registers the recolouring shader, from which a copy
 * without a default material is created by name.
 */
#include "world/avatar/PlayerAvatarReferences.h"

#include "data/catalogues/AvatarDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AssetField.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/EnumUtils.h"
#include "world/avatar/AvatarShaders.h"
#include "world/avatar/PlayerAvatar.h"

#include <array>
#include <vector>

namespace {

// The copy of `source` in `slot`, made when missing (or when the default has none, a plain recolour
// material).
engine::Material& CopyOf(std::unique_ptr<engine::Material>& slot, const engine::Ref<engine::Material>& source)
{
    // A filled slot is reused: replacing it would destroy a material whose pointer the getters may
    // already have handed out.
    if (!slot) {
        if (const engine::Material* from = source.Get())
            slot = std::make_unique<engine::Material>(*from);
        else
            slot = std::make_unique<engine::Material>(AvatarShaders::RECOLOR);
    }
    return *slot;
}

// With the recolour shader, the red mask takes the main colour, green the shadow and blue a third
// tone, so a pure blue pixel of a skin sprite gets the nose colour.
void SetColors(engine::Material& material, const glm::vec4& r, const glm::vec4& g, const glm::vec4& b)
{
    material.SetColor("_R", r);
    material.SetColor("_G", g);
    material.SetColor("_B", b);
}

} // namespace

PlayerAvatarReferences::PlayerAvatarReferences() = default;
PlayerAvatarReferences::~PlayerAvatarReferences() = default;

void PlayerAvatarReferences::Awake() { AvatarShaders::Register(); }

PlayerAvatar* PlayerAvatarReferences::Avatar() const
{
    if (!_avatar)
        _avatar = engine::Ref<PlayerAvatar>(gameObject().GetComponent<PlayerAvatar>());
    return _avatar.Get();
}

engine::Transform* PlayerAvatarReferences::GetSlotTransform(AvatarSlot slot) const
{
    // Null has two sources: a slot without a case, which is logged, and a case whose object is not
    // set, which is silent. The closed eyes have no slot and are reached through EyesBlinking.
    switch (slot) {
    case AvatarSlot::FrameBackground: return TransformOf(_background);
    case AvatarSlot::Hair: return TransformOf(_hair);
    case AvatarSlot::FaceEyes: return TransformOf(_faceEyes);
    case AvatarSlot::FaceEyebrows: return TransformOf(_faceEyebrows);
    case AvatarSlot::FaceEars: return TransformOf(_faceEars);
    case AvatarSlot::FaceNose: return TransformOf(_faceNose);
    case AvatarSlot::FaceMouth: return TransformOf(_faceMouth);
    case AvatarSlot::FaceHair: return TransformOf(_faceHair);
    case AvatarSlot::Shirt: return TransformOf(_shirt);
    case AvatarSlot::Accessory: return TransformOf(_faceAccessory);
    default: engine::Log::Error("[AvatarSystemSlots] AvatarSlot." + EnumName(slot) + " has not been configured"); return nullptr;
    }
}

void PlayerAvatarReferences::ClearAllSlots()
{
    // Slots without a template are skipped so that GetSlotTransform does not log an error for
    // them.
    for (AvatarSlot slot : EnumUtils<AvatarSlot>::GetValues())
        if (AvatarDatabase::DoesSlotUseTemplate(slot))
            ClearSlot(slot);
}

void PlayerAvatarReferences::ClearSlot(AvatarSlot slot)
{
    engine::Transform* container = GetSlotTransform(slot);
    if (!container)
        return;
    // Gathered before the loop that changes them, so the indices hold whatever hiding and
    // destroying do to the child list.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < container->childCount(); ++i)
        children.push_back(&container->GetChild(i).gameObject());
    // Destroying waits for the end of the frame; hidden now, the old item never shows beside the new.
    for (engine::GameObject* child : children) {
        child->SetActive(false);
        engine::Destroy(*child);
    }
}

void PlayerAvatarReferences::UpdateMaterials()
{
    // The copies are made before the avatar is looked for, so the getters return a material even
    // when there is no avatar to take colours from.
    engine::Material& skin = CopyOf(_cachedSkinMaterial, _defaultSkinMaterial);
    engine::Material& hair = CopyOf(_cachedHairMaterial, _defaultHairMaterial);
    engine::Material& eyes = CopyOf(_cachedEyesMaterial, _defaultEyesMaterial);
    engine::Material& clothes = CopyOf(_cachedClothesMaterial, _defaultClothesMaterial);
    engine::Material& accessory = CopyOf(_cachedAccessoryMaterial, _defaultAccessoryMaterial);

    const PlayerAvatar* avatar = Avatar();
    if (!avatar)
        return;
    const PlayerAvatarData::SlotData& shown = avatar->Data();
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    // The same lookup as in PlayerAvatar::Build, so items and colours follow one rule for IDs that
    // do not fit their slot.
    auto item = [&](AvatarSlot slot) { return database.GetValidItemWithID(shown.Get(slot), slot); };
    // When the lookup gives nothing, the copy keeps the colours it had.
    if (const AvatarItemProperties* color = item(AvatarSlot::SkinColor))
        SetColors(skin, color->SkinColor(), color->SkinColorShadow(), color->SkinNoseColor());
    if (const AvatarItemProperties* color = item(AvatarSlot::HairColor))
        SetColors(hair, color->HairColor(), color->HairColorShadow(), color->HairEyebrowColor());
    if (const AvatarItemProperties* color = item(AvatarSlot::EyeColor))
        SetColors(eyes, color->EyeColor(), color->EyeColorShadow(), color->EyeColorShine());
    // Clothes and accessories use two tones, so the shadow serves the blue mask as well as the
    // green.
    if (const AvatarItemProperties* color = item(AvatarSlot::ShirtColor))
        SetColors(clothes, color->ItemColor(), color->ItemColorShadow(), color->ItemColorShadow());
    if (const AvatarItemProperties* color = item(AvatarSlot::AccessoryColor))
        SetColors(accessory, color->ItemColor(), color->ItemColorShadow(), color->ItemColorShadow());
}

engine::Material* PlayerAvatarReferences::SkinMaterial()
{
    // Refreshes all five copies, not just this one, so one getter brings every sprite that shares
    // them up to date. The returned material stays owned by this component and dies with it.
    UpdateMaterials();
    return _cachedSkinMaterial.get();
}

engine::Material* PlayerAvatarReferences::HairMaterial()
{
    UpdateMaterials();
    return _cachedHairMaterial.get();
}

engine::Material* PlayerAvatarReferences::EyesMaterial()
{
    UpdateMaterials();
    return _cachedEyesMaterial.get();
}

engine::Material* PlayerAvatarReferences::ClothesMaterial()
{
    UpdateMaterials();
    return _cachedClothesMaterial.get();
}

engine::Material* PlayerAvatarReferences::AccessoryMaterial()
{
    UpdateMaterials();
    return _cachedAccessoryMaterial.get();
}

void PlayerAvatarReferences::SetupDefaultSpriteMaterial()
{
    // This refers to the engine's own material instead of copying it, and the recolouring does not
    // touch it.
    if (!_cachedDefaultSpriteMaterial)
        _cachedDefaultSpriteMaterial = engine::Ref<engine::Material>(engine::SpriteRenderer::DefaultMaterial());
}

engine::Material* PlayerAvatarReferences::DefaultSpriteMaterial()
{
    SetupDefaultSpriteMaterial();
    return _cachedDefaultSpriteMaterial.Get();
}

// The material copies and the cached avatar are left out, since they are made or found again on
// demand.
void PlayerAvatarReferences::Fields(engine::FieldVisitor& visitor)
{
    engine::Component::Fields(visitor);
    engine::VisitAsset(visitor, "_defaultSkinMaterial", _defaultSkinMaterial);
    engine::VisitAsset(visitor, "_defaultHairMaterial", _defaultHairMaterial);
    engine::VisitAsset(visitor, "_defaultEyesMaterial", _defaultEyesMaterial);
    engine::VisitAsset(visitor, "_defaultClothesMaterial", _defaultClothesMaterial);
    engine::VisitAsset(visitor, "_defaultAccessoryMaterial", _defaultAccessoryMaterial);
    visitor.Field("_avatarRoot", _avatarRoot);
    visitor.Field("_head", _head);
    visitor.Field("_headRenderer", _headRenderer);
    visitor.Field("_body", _body);
    visitor.Field("_bodyRenderer", _bodyRenderer);
    visitor.Field("_background", _background);
    visitor.Field("_hair", _hair);
    visitor.Field("_faceHair", _faceHair);
    visitor.Field("_faceEyes", _faceEyes);
    visitor.Field("_faceEyesBlinking", _faceEyesBlinking);
    visitor.Field("_faceEyebrows", _faceEyebrows);
    visitor.Field("_faceNose", _faceNose);
    visitor.Field("_faceMouth", _faceMouth);
    visitor.Field("_faceEars", _faceEars);
    visitor.Field("_shirt", _shirt);
    visitor.Field("_faceAccessory", _faceAccessory);
}
