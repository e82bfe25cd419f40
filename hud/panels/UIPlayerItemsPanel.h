#pragma once

#include "data/progression/ItemReceipt.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <limits>

// The column that announces every grant: each receipt shown becomes a row, at least 0.3 s after the
// one before, which stays 3 s and then shrinks away. Showing a row also sets the star counter to the
// balance, without a bump.
class UIPlayerItemsPanel : public AbstractBehaviour {
public:
    static constexpr double ROW_INTERVAL = 0.3;
    static constexpr float ROW_SHOW_TIME = 3.0f;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnShowItemInHUD(const ItemReceipt& receipt);
    engine::Routine ShowRoutine(ItemReceipt receipt);

    engine::Ref<engine::ui::RectTransform> _panel;
    double _previousShowTime = std::numeric_limits<double>::lowest();
    bool _joined = false;
};
