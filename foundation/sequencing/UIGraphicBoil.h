#pragma once

#include "engine/core/RunEvent.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/effects/BaseMeshEffect.h"

#include <cstdint>
#include <random>

// The hand-drawn "boil": several times a second it rebuilds its graphic with every vertex moved by a
// small offset that depends on the vertex, the time and the object's position. A global switch (the
// player's setting) turns it off for every graphic except those that ignore it.
class UIGraphicBoil : public engine::ui::BaseMeshEffect {
public:
    static bool IsEnabledGlobal();
    // Stores the switch and raises OnEnabledGlobalChangedEvent.
    static void SetIsEnabledGlobal(bool enabled);
    static inline engine::RunEvent<> OnEnabledGlobalChangedEvent;

    int framesPerSecond = 8;
    // The largest vertex offset, in the graphic's local units.
    float distance = 1.f;
    // Jitter even while the global switch is off.
    bool ignoreGlobalEnabled = false;

    // Raised each time the effect re-jitters its graphic.
    engine::Event<> OnJitterEvent;

    void ModifyMesh(engine::ui::VertexHelper& mesh) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsActive() const;
    void OnGlobalChanged();
    void MarkForRebuild();

    static inline engine::RunLocal<bool> _isEnabledGlobal { true };

    float _previousBoilTime = 0.f;
    // The effect's own generator: the game's shared random source is never touched.
    std::minstd_rand _generator;
};
