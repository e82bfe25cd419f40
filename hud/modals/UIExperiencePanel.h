#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UIExperienceModal;

// The main scene's experience panel: one experience window per UI_ShowExperienceModal, from the hidden
// template. While it exists the device screens see the windows' live count.
class UIExperiencePanel : public AbstractBehaviour {
public:
    // Opens a window for the gain; null when the template is missing.
    UIExperienceModal* ShowModal(int levelStart, int experienceStart, int experienceGained);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnShowExperienceModal(int levelStart, int experienceStart, int experienceGained);

    engine::Ref<UIExperienceModal> _modalTemplate;
};
