#pragma once

#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"
#include "world/Forward.h"

#include <memory>

// The avatar's parts by role (objects in the avatar's tree): the default materials, the head and body, one container per slot that
// shows items, and the recoloured copies of the five materials that every sprite of this avatar
// shares (made on first use, coloured from the shown slot assignment).
class PlayerAvatarReferences : public engine::Component {
public:
    PlayerAvatarReferences();
    ~PlayerAvatarReferences() override;

    PlayerAvatar* Avatar() const;
    engine::Transform* AvatarTransform() const { return TransformOf(_avatarRoot); }
    engine::Transform* HeadTransform() const { return TransformOf(_head); }
    engine::Transform* BodyTransform() const { return TransformOf(_body); }
    engine::Transform* EyesBlinking() const { return TransformOf(_faceEyesBlinking); }

    // Each recolours the copies first, then returns its own.
    engine::Material* SkinMaterial();
    engine::Material* HairMaterial();
    engine::Material* EyesMaterial();
    engine::Material* ClothesMaterial();
    engine::Material* AccessoryMaterial();
    // The platform's plain sprite material, found once per avatar.
    engine::Material* DefaultSpriteMaterial();

    // The container of a slot's items; null (logged) for a slot that shows no items.
    engine::Transform* GetSlotTransform(AvatarSlot slot) const;
    void ClearAllSlots();
    // Destroys the container's children, hidden ones included.
    void ClearSlot(AvatarSlot slot);
    void Refresh() { UpdateMaterials(); }
    // Makes the missing copies and sets their "_R", "_G" and "_B" from the shown colour items.
    void UpdateMaterials();
    void SetupDefaultSpriteMaterial();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    static engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object)
    {
        engine::GameObject* found = object.Get();
        return found ? &found->transform() : nullptr;
    }

    engine::Ref<engine::Material> _defaultSkinMaterial;
    engine::Ref<engine::Material> _defaultHairMaterial;
    engine::Ref<engine::Material> _defaultEyesMaterial;
    engine::Ref<engine::Material> _defaultClothesMaterial;
    engine::Ref<engine::Material> _defaultAccessoryMaterial;

    engine::Ref<engine::GameObject> _avatarRoot;
    engine::Ref<engine::GameObject> _head;
    engine::Ref<engine::SpriteRenderer> _headRenderer;
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::SpriteRenderer> _bodyRenderer;

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _hair;
    engine::Ref<engine::GameObject> _faceHair;
    engine::Ref<engine::GameObject> _faceEyes;
    engine::Ref<engine::GameObject> _faceEyesBlinking;
    engine::Ref<engine::GameObject> _faceEyebrows;
    engine::Ref<engine::GameObject> _faceNose;
    engine::Ref<engine::GameObject> _faceMouth;
    engine::Ref<engine::GameObject> _faceEars;
    engine::Ref<engine::GameObject> _shirt;
    engine::Ref<engine::GameObject> _faceAccessory;

    std::unique_ptr<engine::Material> _cachedSkinMaterial;
    std::unique_ptr<engine::Material> _cachedHairMaterial;
    std::unique_ptr<engine::Material> _cachedEyesMaterial;
    std::unique_ptr<engine::Material> _cachedClothesMaterial;
    std::unique_ptr<engine::Material> _cachedAccessoryMaterial;
    engine::Ref<engine::Material> _cachedDefaultSpriteMaterial;
    mutable engine::Ref<PlayerAvatar> _avatar;
};
