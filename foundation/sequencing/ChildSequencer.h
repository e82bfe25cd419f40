#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/sequencing/AbstractSequencer.h"

#include <vector>

// A sequencer whose frames are its object's direct children (as they are when it is created): only the
// current one is active.
class ChildSequencer : public AbstractSequencer {
public:
    int FrameCount() const override { return static_cast<int>(_frames.size()); }

protected:
    void OnCreated() override;
    void OnFrameSet() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _frames;
};
