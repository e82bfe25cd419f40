#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UnderwaterBackgroundSceneBubble;

// Forms a bubble every three to six seconds from its template, whether or not the background is
// viewed; while the water egg is still hidden, a bubble formed 50 s after the scene loaded and then
// one every 60 s at most carries it.
class UnderwaterBackgroundSceneBubbleSpawner : public AbstractBehaviour {
public:
    static constexpr float FIRST_EGG_DELAY = 50.f;
    static constexpr float EGG_INTERVAL = 60.f;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void CreateBubble();

    engine::Ref<UnderwaterBackgroundSceneBubble> _bubbleTemplate;
    float _nextBubbleTime = 0;
    float _nextEggTime = 0;
};
