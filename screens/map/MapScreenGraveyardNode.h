#pragma once

#include "screens/map/AbstractMapScreenNode.h"

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

// The map's graveyard place: entering it opens the graveyard. A ghost hides there: shaking the
// phone while the creature stands here, on the focused device, draws it out, and 23 seconds of
// shaking free it and grant the ghost egg. The gathered time belongs to this map screen.
class MapScreenGraveyardNode : public AbstractMapScreenNode {
public:
    static constexpr float GHOST_SHAKE_SECONDS = 23.0f;
    // Without a shake for longer than this, the gathered time drains at the rate of game time.
    static constexpr float GHOST_SHAKE_GRACE_SECONDS = 1.0f;

    MapNodeID ID() const override { return MapNodeID::Graveyard; }

    bool IsGhostUnlocked() const { return _isGhostUnlocked; }
    float GhostShakeSeconds() const { return _ghostShakeSeconds; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnActivate() override;

private:
    void UnlockGhost();
    void PlaceGhost(const glm::vec3& position);
    static glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& marker);

    engine::Ref<engine::GameObject> _ghostTransform;
    engine::Ref<engine::Animator> _ghostAnimator;
    engine::Ref<engine::GameObject> _positionUnlocked;
    engine::Ref<engine::GameObject> _positionLockedOut;
    engine::Ref<engine::GameObject> _positionLockedIn;
    bool _isGhostUnlocked = false;
    float _ghostShakeSeconds = 0;
    double _ghostLastTimeShook = 0;
};
