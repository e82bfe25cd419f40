/*
 * Sets up a stage that films a gift box: Show moves it off the canvas and joins camera and raw
 * image through one render texture, which the view owns.
 */
#include "hud/modals/GiftModelView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/widgets/RawImage.h"
#include "hud/modals/ItemModelGift.h"

namespace {

// Counts from 0 to 15 and starts over, so a seventeenth call gets the first spot again.
int NextSlot()
{
    static engine::RunLocal<int> next { 0 };
    const int slot = *next;
    *next = (slot + 1) % GiftModelView::STAGE_SLOTS;
    return slot;
}

} // namespace

GiftModelView::GiftModelView() = default;

GiftModelView::~GiftModelView() = default;

void GiftModelView::Show()
{
    engine::Transform& stage = transform();
    stage.SetParent(nullptr);
    // Slot 3, for example, stands at x = 60, y = -500.
    stage.SetPosition(STAGE_ORIGIN + glm::vec3(STAGE_SPACING * static_cast<float>(NextSlot()), 0, 0));
    stage.SetLocalScale(glm::vec3(1));
    // A repeated Show moves to the next slot but keeps the picture it has.
    if (!_picture)
        _picture = std::make_unique<engine::RenderTexture>(PICTURE_SIZE, PICTURE_SIZE, 24);
    if (_camera)
        _camera->SetTargetTexture(_picture.get());
    if (_image)
        _image->SetTexture(_picture.get());
}

void GiftModelView::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_camera", _camera);
    visitor.Field("_model", _model);
    visitor.Field("_image", _image);
}
