#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec3.hpp>

#include <memory>

class ItemModelGift;

// The small stage on which a gift window's 3D box stands: a camera of its own films the model into a
// picture that the window's raw image shows. The stage leaves the canvas for a free spot far below the
// world, so that no scene camera sees it and stacked windows do not film each other's boxes.
class GiftModelView : public AbstractBehaviour {
public:
    static constexpr glm::vec3 STAGE_ORIGIN { 0, -500, 0 };
    static constexpr float STAGE_SPACING = 20;
    static constexpr int STAGE_SLOTS = 16;
    static constexpr int PICTURE_SIZE = 512;

    GiftModelView();
    ~GiftModelView() override;

    // Takes the stage to its spot and starts filming into a new picture shown by the raw image.
    void Show();
    ItemModelGift* Model() const { return _model.Get(); }
    engine::RenderTexture* Picture() const { return _picture.get(); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<ItemModelGift> _model;
    engine::Ref<engine::ui::RawImage> _image;
    std::unique_ptr<engine::RenderTexture> _picture;
};
