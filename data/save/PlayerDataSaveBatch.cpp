#include "data/save/PlayerData.h"

#include "engine/core/RunLocal.h"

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

PlayerData::SaveBatch::SaveBatch() { ++Batch().depth; }

PlayerData::SaveBatch::~SaveBatch()
{
    BatchState& state = Batch();
    if (--state.depth > 0 || !state.pending)
        return;
    state.pending = false;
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
