/*
 * Works out what the canvas groups at and above an object do to it, walking from the object to the
 * root at each query. No result is kept, so a changed group or parent counts from the next call.
 * The three static queries share that walk and differ in what they take from a group and when they
 * stop.
 */
#include "engine/ui/core/CanvasGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/ComponentKinds.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Calls `visit` for every applying group from `object` upwards; stops when `visit` returns false or a
// group ignores its parents.
template<typename Visit> void ForEachApplyingGroup(const GameObject& object, Visit&& visit)
{
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject().Components()) {
            // The kind bit is what makes the unchecked downcast below valid.
            if (!(ComponentKinds::Of(*component) & KIND_CANVAS_GROUP) || !component->enabled())
                continue;
            auto* group = static_cast<const CanvasGroup*>(component.get());
            if (!visit(*group))
                return;
            // This group has already counted. Returning also skips later groups on the same
            // object, not just its parents.
            if (group->ignoreParentGroups())
                return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1;
    // Two groups of 0.5 give 0.25; no group leaves 1.
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    // The first false ends the walk and stays the answer.
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object)
{
    bool blocks = true;
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        blocks = group.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

void CanvasGroup::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_alpha", _alpha);
    visitor.Field("_interactable", _interactable);
    visitor.Field("_blocksRaycasts", _blocksRaycasts);
    visitor.Field("_ignoreParentGroups", _ignoreParentGroups);
    // Reading writes the field directly, past SetAlpha and its clamp.
    if (visitor.IsReading())
        _alpha = std::clamp(_alpha, 0.0f, 1.0f);
}

} // namespace engine::ui
