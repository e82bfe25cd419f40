#pragma once

#include <cstddef>

namespace engine {

// Where routines' coroutine frames live: blocks of a few sizes carved from large slabs and kept on
// a free list once their routine ends. Starting and ending routines in numbers then neither calls
// the general allocator nor leaves it heaps of small chunks to merge, and frames started one after
// another sit side by side, as the scheduler walks them. Slabs are kept for the life of the program.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames of this thread's pool handed out and not yet freed.
    static std::size_t LiveCount();
};

} // namespace engine
