/*
 * Turns marks into layout passes. A mark climbs to the root that owns the pass and is queued with
 * the UI system; RebuildQueued later takes the queue, drops dead, inactive and repeated roots, and
 * runs the rest from the outside in. A pass walks the subtree four times: inputs from the children
 * up, then placement from the top down, first for widths and then for heights. Vertical inputs
 * wait for the horizontal placement, so a height that depends on the width can use the new one.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutElementSource.h"

#include <algorithm>

namespace engine::ui {

namespace {

void CalculateInputs(RectTransform& element, Axis axis)
{
    GameObject& object = element.gameObject();
    if (!object.activeInHierarchy())
        return;
    const ComponentSummary& summary = element.Summary();
    bool hasSources = summary.HasEnabled(KIND_LAYOUT_SOURCE);
    // Without sources or a group here the subtree has its own roots and is laid out on its own.
    if (!hasSources && !summary.HasEnabled(KIND_LAYOUT_GROUP))
        return;
    // A group adds up its children's sizes, so theirs have to be ready before its own sources are
    // asked below.
    for (const auto& child : element.transform().Children())
        if (auto* childElement = ComponentKinds::FindRectTransform(*child))
            CalculateInputs(*childElement, axis);
    for (const ComponentSummary::Entry& entry : element.Summary().entries()) {
        // The earlier test only says that some source is enabled, so each entry is tested again.
        if (!(entry.kinds & KIND_LAYOUT_SOURCE) || !entry.component->enabled())
            continue;
        if (LayoutElementSource* source = entry.source) {
            if (axis == Axis::Horizontal)
                source->CalculateLayoutInputHorizontal();
            else
                source->CalculateLayoutInputVertical();
        }
    }
}

void Control(RectTransform& element, Axis axis)
{
    GameObject& object = element.gameObject();
    if (!object.activeInHierarchy())
        return;
    const ComponentSummary& summary = element.Summary();
    if (!(summary.kinds() & KIND_LAYOUT_CONTROLLER))
        return;
    // Runs the controllers of one sort, but returns whether there is an enabled controller of
    // either sort, since `any` is set before the sorts are compared. A group without self-sizing
    // controllers therefore still gets past run(true) and has its turn in run(false).
    auto run = [&summary, axis](bool selfControllers) {
        bool any = false;
        for (const ComponentSummary::Entry& entry : summary.entries()) {
            if (!(entry.kinds & KIND_LAYOUT_CONTROLLER) || !entry.component->enabled())
                continue;
            LayoutController* controller = entry.controller;
            if (!controller)
                continue;
            any = true;
            if (controller->ControlsSelf() != selfControllers)
                continue;
            if (axis == Axis::Horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
        return any;
    };
    // Controllers that size their own rectangle first, so that groups see the final size.
    if (!run(true))
        return;
    run(false);
    // Reached only below an enabled controller; the walk ends at the first object without one.
    for (const auto& child : element.transform().Children())
        if (auto* childElement = ComponentKinds::FindRectTransform(*child))
            Control(*childElement, axis);
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& element)
{
    if (!Runtime::Exists())
        return;
    RectTransform* root = &element;
    // Climb while the parent lays out its children: the outermost such group owns the pass.
    bool found = element.Summary().HasEnabled(KIND_LAYOUT_CONTROLLER);
    // The climb stops at the first parent without an enabled group. With group A holding group B
    // holding a text, marking the text queues A; with a plain object between A and B, it queues B.
    for (RectTransform* parent = element.parentRectTransform(); parent; parent = parent->parentRectTransform()) {
        if (!parent->Summary().HasEnabled(KIND_LAYOUT_GROUP))
            break;
        root = parent;
        found = true;
    }
    // With neither a group directly above nor an enabled controller on the element itself, there
    // is nothing to lay out.
    if (!found)
        return;
    UISystem::Instance().QueueLayout(*root);
}

// Does not look at the queue: a root that is also queued is laid out again by RebuildQueued.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    CalculateInputs(root, Axis::Horizontal);
    Control(root, Axis::Horizontal);
    CalculateInputs(root, Axis::Vertical);
    Control(root, Axis::Vertical);
}

void LayoutRebuilder::RebuildQueued()
{
    if (!Runtime::Exists())
        return;
    auto queue = UISystem::Instance().TakeLayoutQueue();
    // Outer roots first, so that an inner root queued too sees its final size.
    std::vector<std::pair<int, RectTransform*>> ordered;
    for (const auto& reference : queue) {
        RectTransform* element = reference.Get();
        // The reference is empty once its element is destroyed. Inactive roots are dropped, not
        // put back in the queue.
        if (!element || !element->gameObject().activeInHierarchy())
            continue;
        // Depth counts all ancestors in the transform tree, 0 for a top-level object, whether or
        // not they take part in layout.
        int depth = 0;
        for (const Transform* at = element->transform().parent(); at; at = at->parent())
            ++depth;
        if (std::none_of(ordered.begin(), ordered.end(), [&](const auto& entry) { return entry.second == element; }))
            ordered.push_back({ depth, element });
    }
    // Stable, so roots of equal depth keep their queue order: depths 3, 1, 3 run as 1, then the
    // two 3s as queued.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ordered)
        ForceRebuildLayoutImmediate(*entry.second);
}

} // namespace engine::ui
