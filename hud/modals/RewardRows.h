#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Transform.h"

#include <functional>

class ItemReceipt;

// The reward cards the level-up overlay and the gift-opened window list (UIItemRow.CreateRow and
// UIItemRow.Hide of the HUD's item rows). The item rows install both for the run; until then no card is
// made, so a window lists nothing and goes on at once.
class RewardRows {
public:
    // The card of one receipt under `parent`, or null when its type has none.
    using Factory = std::function<engine::GameObject*(const ItemReceipt& receipt, engine::Transform& parent)>;
    // Starts the card's way out; the card removes itself.
    using Hider = std::function<void(engine::GameObject& row)>;

    static inline engine::RunLocal<Factory> Create;
    static inline engine::RunLocal<Hider> Hide;

    static engine::Ref<engine::GameObject> CreateRow(const ItemReceipt& receipt, engine::Transform& parent)
    {
        if (!*Create)
            return {};
        engine::GameObject* row = (*Create)(receipt, parent);
        return row ? engine::Ref<engine::GameObject>(*row) : engine::Ref<engine::GameObject>();
    }
    static void HideRow(const engine::Ref<engine::GameObject>& row)
    {
        if (row && *Hide)
            (*Hide)(*row);
    }
};
