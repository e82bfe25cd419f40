#include "data/save/PlayerData.h"

#include "engine/core/RunLocal.h"

#include <exception>

namespace {

struct BatchState {
    int depth = 0;
    bool pending = false;
};

BatchState& Batch()
{
    static engine::RunLocal<BatchState> state;
    return *state;
}

} // namespace

PlayerData::SaveBatch::SaveBatch()
    : _exceptionsAtStart(std::uncaught_exceptions())
{
    ++Batch().depth;
}

PlayerData::SaveBatch::~SaveBatch()
{
    BatchState& state = Batch();
    if (--state.depth > 0)
        return;
    const bool pending = state.pending;
    state.pending = false;
    // A step cut short by an exception is not written, and what it had changed is taken back, so that
    // no later write carries half of it either.
    if (std::uncaught_exceptions() > _exceptionsAtStart) {
        PlayerData::TakeBackToStored();
        return;
    }
    if (pending)
        PlayerData::Save();
}

bool PlayerData::SaveBatch::IsOpen() { return Batch().depth > 0; }

bool PlayerData::SaveBatch::Defer()
{
    BatchState& state = Batch();
    if (state.depth <= 0)
        return false;
    state.pending = true;
    return true;
}
