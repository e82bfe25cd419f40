#include "engine/core/RoutineFramePool.h"

#include <array>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Block sizes go up in steps of STEP; a frame larger than the largest comes from the general allocator.
constexpr std::size_t STEP = 32;
constexpr std::size_t CLASS_COUNT = 32;
constexpr std::size_t SLAB_BYTES = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr; // the unused rest of the newest slab
    char* end = nullptr;
};

// Per thread, and only trivially destructible parts, so nothing is torn down at exit while a
// static's routines may still end. A slab is never given back: a frame may be freed on another
// thread than the one that made it, into that thread's list.
struct Pool {
    std::array<SizeClass, CLASS_COUNT> classes;
    std::size_t live = 0;
};

thread_local Pool pool;

std::size_t ClassOf(std::size_t size) { return (size + STEP - 1) / STEP - 1; }

// Blocks not handed out are poisoned for AddressSanitizer, so a frame used after its routine ended
// is still reported.
void Poison([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(address, size);
#endif
}

void Unpoison([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(address, size);
#endif
}

} // namespace

void* RoutineFramePool::Allocate(std::size_t size)
{
    const std::size_t index = ClassOf(size);
    if (size == 0 || index >= CLASS_COUNT)
        return ::operator new(size);
    const std::size_t blockBytes = (index + 1) * STEP;
    SizeClass& sizeClass = pool.classes[index];
    void* block;
    if (FreeBlock* head = sizeClass.free) {
        Unpoison(head, blockBytes);
        sizeClass.free = head->next;
        block = head;
    } else {
        if (sizeClass.next == sizeClass.end) {
            // Whole blocks only. The slab stays reachable through its blocks: their routines, the
            // free list or the rest pointer.
            const std::size_t slabBytes = SLAB_BYTES / blockBytes * blockBytes;
            auto* slab = static_cast<char*>(::operator new(slabBytes));
            Poison(slab, slabBytes);
            sizeClass.next = slab;
            sizeClass.end = slab + slabBytes;
        }
        block = sizeClass.next;
        sizeClass.next += blockBytes;
        Unpoison(block, blockBytes);
    }
    ++pool.live;
    return block;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept
{
    const std::size_t index = ClassOf(size);
    if (size == 0 || index >= CLASS_COUNT) {
        ::operator delete(frame); // unsized: clang builds without sized deallocation
        return;
    }
    SizeClass& sizeClass = pool.classes[index];
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = sizeClass.free;
    sizeClass.free = block;
    Poison(block, (index + 1) * STEP);
    --pool.live;
}

std::size_t RoutineFramePool::LiveCount() { return pool.live; }

} // namespace engine
