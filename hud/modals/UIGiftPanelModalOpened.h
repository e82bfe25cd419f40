#pragma once

#include "data/progression/GiftResult.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/modals/ItemModelGift.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "hud/Forward.h"
#include "hud/items/UIItemRow.h"

#include <vector>

// The gift-opened window: a flash, the box springing in and opening, the gift's rewards as rows 0.3 s
// apart, then a tap; the rows leave 0.3 s apart and the window fades away.
class UIGiftPanelModalOpened : public AbstractBehaviour {
public:
    static constexpr float ROW_INTERVAL = 0.3f;

    void PlayOpened(const GiftResult& result);
    void SetupGift();

    const GiftResult& Result() const { return _giftOpenedResult; }
    const std::vector<engine::Ref<UIItemRow>>& Rows() const { return _rows; }
    bool IsWaitingForTap() const { return _waitingForTap; }
    float FlashAlpha() const;
    ItemModelGift* GiftModel() const { return _giftItemModel.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Routine OpenedRoutine();

    engine::Ref<engine::ui::CanvasGroup> _flash;
    engine::Ref<engine::ui::RectTransform> _rewardsPanel;
    engine::Ref<engine::ui::RectTransform> _giftContainer;
    engine::Ref<ItemModelGift> _giftItemModel;
    engine::Ref<engine::ui::CanvasGroup> _background;
    engine::Ref<GiftModelView> _giftStage;
    GiftResult _giftOpenedResult;
    std::vector<engine::Ref<UIItemRow>> _rows;
    bool _waitingForTap = false;
};
