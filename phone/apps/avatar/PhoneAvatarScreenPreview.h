#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec3.hpp>

#include <memory>

namespace PhoneUI::Avatar {

// The avatar app's view of the avatar: a stage with the scene's avatar builder and a camera of its
// own, taken off the phone's canvas to a free spot far below the world (where neither the scene's
// cameras nor the phone's see it), filmed into a picture that the app's raw image shows. The stage
// goes with the app.
class PhoneAvatarScreenPreview : public AbstractBehaviour {
public:
    static constexpr glm::vec3 STAGE_POSITION { 0, -2000, 0 };
    static constexpr int PICTURE_WIDTH = 512;
    static constexpr int PICTURE_HEIGHT = 512;

    PhoneAvatarScreenPreview();
    ~PhoneAvatarScreenPreview() override;

    engine::RenderTexture* Picture() const { return _picture.get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::GameObject> _stage;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::RawImage> _image;
    std::unique_ptr<engine::RenderTexture> _picture;
};

} // namespace PhoneUI::Avatar
