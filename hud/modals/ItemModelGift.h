#pragma once

#include "hud/modals/AbstractItemModel.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <memory>
#include <vector>

// The 3D gift box of the gift windows: its wrapping takes the focused device's skin, its lid opens on
// the animator trigger "OnUse", and the opening animation's event "EmitConfetti" bursts the confetti.
class ItemModelGift : public AbstractItemModel, public engine::AnimationEventReceiver {
public:
    static constexpr const char* FALLBACK_SKIN_ID = "new-basic-skin";

    ItemModelGift();
    ~ItemModelGift() override;

    // The skinned parts take the focused device model's skin material, or a copy of the basic skin's
    // material each when the focused device has none.
    void SetMaterials();
    void PlayOpenAnimation();
    void EmitConfetti();

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _deviceSkinRenderers;
    engine::Ref<engine::ParticleSystem> _particlesConfetti;
    std::vector<std::unique_ptr<engine::Material>> _fallbackMaterials;
};
