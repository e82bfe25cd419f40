#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "foundation/sequencing/AbstractSequencer.h"

#include <vector>

// A sequencer whose frames are pictures shown in the UI image on its own object.
class UIImageSequencer : public AbstractSequencer {
public:
    std::vector<engine::Ref<engine::Sprite>> sprites;

    int FrameCount() const override { return static_cast<int>(sprites.size()); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrameSet() override;

private:
    engine::Ref<engine::ui::Image> _image;
};
