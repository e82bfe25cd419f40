/*
 * Lets other code follow one object's physics through six public events, without deriving from a
 * component itself. Each protected override raises one event, and contacts and overlaps are kept
 * apart.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Passes its object's physics contacts and trigger overlaps on to listeners.
class CollisionRelay final : public engine::Component {
public:
    // Contact listeners get a read-only collision, while overlap listeners get the other collider
    // itself and may change it.
    engine::Event<const engine::Collision&> OnContactEnterEvent;
    engine::Event<const engine::Collision&> OnContactStayEvent;
    engine::Event<const engine::Collision&> OnContactExitEvent;
    engine::Event<engine::Collider&> OnOverlapEnterEvent;
    engine::Event<engine::Collider&> OnOverlapStayEvent;
    engine::Event<engine::Collider&> OnOverlapExitEvent;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
