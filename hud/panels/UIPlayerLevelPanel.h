#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The player's level and the progress towards the next, shown on the first frame and on every
// UI_UpdateLevel.
class UIPlayerLevelPanel : public AbstractBehaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnUpdateLevel();

    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Image> _levelProgressBar;
    bool _joined = false;
};
