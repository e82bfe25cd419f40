/*
 * Sets up the stage, camera and picture through which the app shows the avatar, and takes them
 * down in OnDestroyed.
 */
#include "phone/apps/avatar/PhoneAvatarScreenPreview.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/widgets/RawImage.h"

namespace PhoneUI::Avatar {

// Defined here and not in the header, where RenderTexture is only forward declared: the unique_ptr
// needs the full type to delete it.
PhoneAvatarScreenPreview::PhoneAvatarScreenPreview() = default;

PhoneAvatarScreenPreview::~PhoneAvatarScreenPreview() = default;

void PhoneAvatarScreenPreview::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (engine::GameObject* stage = _stage.Get()) {
        engine::Transform& place = stage->transform();
        // Detached first, so that the position and the scale of 1 hold in the world and are not
        // affected by the phone's canvas.
        place.SetParent(nullptr);
        place.SetPosition(STAGE_POSITION);
        place.SetLocalScale(glm::vec3(1));
    }
    _picture = std::make_unique<engine::RenderTexture>(PICTURE_WIDTH, PICTURE_HEIGHT, 24);
    if (engine::Camera* camera = _camera.Get())
        camera->SetTargetTexture(_picture.get());
    if (engine::ui::RawImage* image = _image.Get())
        image->SetTexture(_picture.get());
}

// The camera and the image let go of the picture first, because both hold a plain pointer to it
// and it is freed with this object. The stage has to be destroyed explicitly: it was detached in
// OnCreated and is no longer part of the app's hierarchy.
void PhoneAvatarScreenPreview::OnDestroyed()
{
    if (engine::Camera* camera = _camera.Get())
        camera->SetTargetTexture(nullptr);
    if (engine::ui::RawImage* image = _image.Get())
        image->SetTexture(nullptr);
    if (engine::GameObject* stage = _stage.Get())
        engine::Destroy(*stage);
    AbstractBehaviour::OnDestroyed();
}

void PhoneAvatarScreenPreview::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_stage", _stage);
    visitor.Field("_camera", _camera);
    visitor.Field("_image", _image);
}

} // namespace PhoneUI::Avatar
