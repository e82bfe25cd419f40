// Routine frames come from a pool of blocks: frames of every size keep their locals apart across
// waits, and every block goes back when its routine ends, however it ends.
#include "tests/support/RuntimeTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineFramePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

struct Filler : Component {
    int corrupted = 0;
    int finished = 0;

    // A frame of about N bytes that holds its own pattern across a few waits.
    template<std::size_t N> Routine Hold(std::uint8_t pattern, int frames)
    {
        std::array<std::uint8_t, N> bytes;
        bytes.fill(pattern);
        for (int i = 0; i < frames; ++i) {
            co_await WaitFrame {};
            for (std::uint8_t byte : bytes)
                if (byte != pattern) {
                    ++corrupted;
                    break;
                }
            bytes.fill(pattern);
        }
        ++finished;
    }
};

} // namespace

class RoutineFramePoolTest : public RuntimeTest { };

TEST_F(RoutineFramePoolTest, FramesOfEverySizeKeepTheirLocalsApartAndAllGoBack)
{
    const std::size_t before = RoutineFramePool::LiveCount();
    Filler& filler = GameObject::Create("filler").AddComponent<Filler>();
    Filler& dying = GameObject::Create("dying").AddComponent<Filler>();
    std::vector<RoutineHandle> stopped;
    int started = 0;
    for (int round = 0; round < 40; ++round) {
        auto pattern = static_cast<std::uint8_t>(round + 1);
        int frames = 1 + round % 4;
        // Small, middle-sized, the largest pooled and larger than any pooled block.
        filler.StartRoutine(filler.Hold<8>(pattern, frames));
        filler.StartRoutine(filler.Hold<200>(pattern, frames));
        filler.StartRoutine(filler.Hold<1000>(pattern, frames));
        filler.StartRoutine(filler.Hold<4000>(pattern, frames));
        started += 4;
        stopped.push_back(filler.StartRoutine(filler.Hold<100>(pattern, 100)));
        dying.StartRoutine(dying.Hold<300>(pattern, 100));
        if (round % 3 == 0)
            Frame();
    }
    EXPECT_GT(RoutineFramePool::LiveCount(), before);
    for (const RoutineHandle& handle : stopped)
        handle.Stop();
    Destroy(dying.gameObject());
    Frames(6);
    EXPECT_EQ(filler.corrupted, 0);
    EXPECT_EQ(filler.finished, started);
    EXPECT_EQ(runtime().Routines().RunningCount(), 0);
    EXPECT_EQ(RoutineFramePool::LiveCount(), before);
}

TEST_F(RoutineFramePoolTest, ARoutineNeverStartedGivesItsFrameBack)
{
    const std::size_t before = RoutineFramePool::LiveCount();
    Filler& filler = GameObject::Create("filler").AddComponent<Filler>();
    {
        Routine unstarted = filler.Hold<64>(1, 1);
        EXPECT_EQ(RoutineFramePool::LiveCount(), before + 1);
    }
    EXPECT_EQ(RoutineFramePool::LiveCount(), before);
    EXPECT_EQ(filler.finished, 0);
}

TEST(RoutineFramePool, BlocksHandedOutNeverOverlapAndAreReused)
{
    struct Block {
        std::uint8_t* bytes;
        std::size_t size;
        std::uint8_t pattern;
    };
    const std::size_t before = RoutineFramePool::LiveCount();
    std::vector<Block> blocks;
    std::uint8_t pattern = 0;
    auto allocate = [&](std::size_t size) {
        auto* bytes = static_cast<std::uint8_t*>(RoutineFramePool::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
        std::fill(bytes, bytes + size, ++pattern);
        blocks.push_back({ bytes, size, pattern });
    };
    auto expectIntact = [&] {
        for (const Block& block : blocks)
            EXPECT_EQ(std::count(block.bytes, block.bytes + block.size, block.pattern), static_cast<std::ptrdiff_t>(block.size))
                << "block of " << block.size << " bytes";
    };
    // Every block size, the sizes around each step and larger than any pooled block.
    for (std::size_t size = 1; size < 1200; size += 13)
        allocate(size);
    expectIntact();
    // Half go back and are handed out again, to frames of the same sizes and of others.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            RoutineFramePool::Free(blocks[i].bytes, blocks[i].size);
        else
            kept.push_back(blocks[i]);
    }
    blocks = kept;
    for (std::size_t size = 5; size < 1200; size += 29)
        allocate(size);
    expectIntact();
    for (const Block& block : blocks)
        RoutineFramePool::Free(block.bytes, block.size);
    EXPECT_EQ(RoutineFramePool::LiveCount(), before);
}
