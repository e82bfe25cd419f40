#pragma once

#include "data/vocabulary/CreatureStat.h"
#include "foundation/time/AbstractBehaviour.h"
#include "screens/Forward.h"

#include "engine/core/Ref.h"

// Keeps the bar on its object at one of the creature's care values, every frame, for the device of
// the authored screen.
class ScreenBarStatController : public AbstractBehaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Ref<AbstractScreen> _screen;
    CreatureStat _stat {};
    engine::Ref<ScreenBar> _bar;
};
