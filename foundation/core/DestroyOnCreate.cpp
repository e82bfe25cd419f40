/*
 * Asks the engine to destroy the whole owning object, not just this component.
 */
#include "foundation/core/DestroyOnCreate.h"

#include "engine/core/GameObject.h"

void DestroyOnCreate::Awake() { engine::Destroy(gameObject()); }
