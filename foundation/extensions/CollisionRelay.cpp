/*
 * Turns each of the six physics callbacks into one raise of the matching public event, handing on
 * the same reference it was given. The relay stores nothing and filters nothing in between.
 */
#include "foundation/extensions/CollisionRelay.h"

void CollisionRelay::OnCollisionEnter(const engine::Collision& collision) { OnContactEnterEvent.Raise(collision); }

void CollisionRelay::OnCollisionStay(const engine::Collision& collision) { OnContactStayEvent.Raise(collision); }

void CollisionRelay::OnCollisionExit(const engine::Collision& collision) { OnContactExitEvent.Raise(collision); }

void CollisionRelay::OnTriggerEnter(engine::Collider& other) { OnOverlapEnterEvent.Raise(other); }

void CollisionRelay::OnTriggerStay(engine::Collider& other) { OnOverlapStayEvent.Raise(other); }

void CollisionRelay::OnTriggerExit(engine::Collider& other) { OnOverlapExitEvent.Raise(other); }
