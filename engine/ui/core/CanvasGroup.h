#pragma once

#include "engine/core/Component.h"
#include "engine/core/Forward.h"

namespace engine::ui {

// Fades and gates a whole subtree: its alpha multiplies down the tree (to the nearest group that ignores
// its parents), and any group above that is not interactable or does not block touches switches that off
// for everything below. A disabled group or one on an inactive object has no effect.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The product of the group alphas that apply to `object`.
    static float EffectiveAlpha(const GameObject& object);
    // False when any applying group is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when any applying group lets touches through.
    static bool BlocksRaycastsAt(const GameObject& object);

    void Fields(FieldVisitor& visitor) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
