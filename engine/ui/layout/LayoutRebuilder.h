#pragma once

#include "engine/ui/Forward.h"

namespace engine::ui {

// Runs layout passes. Marking an element queues the outermost layout group above it (or the element's
// own controllers when no group is above); the queue is laid out once per frame before graphics rebuild.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& element);
    // Lays out the subtree of `root` at once: sizes children first, then sets rectangles top down,
    // horizontal before vertical.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Lays out everything queued; the UI system calls it each frame.
    static void RebuildQueued();
};

} // namespace engine::ui
