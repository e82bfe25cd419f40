/*
 * Runs one routine per announced receipt, which waits its turn, creates a row, asks for a currency
 * update and later hides the row. The routines share the time of the previous row, and that keeps
 * rows apart.
 */
#include "hud/panels/UIPlayerItemsPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/messaging/Messenger.h"
#include "hud/items/UIItemRow.h"

void UIPlayerItemsPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    Messenger::UI_ShowItemInHUD.Join({ this, &UIPlayerItemsPanel::OnShowItemInHUD });
    _joined = true;
}

void UIPlayerItemsPanel::OnDestroyed()
{
    if (_joined)
        Messenger::UI_ShowItemInHUD.Leave({ this, &UIPlayerItemsPanel::OnShowItemInHUD });
    AbstractBehaviour::OnDestroyed();
}

void UIPlayerItemsPanel::OnShowItemInHUD(const ItemReceipt& receipt) { StartRoutine(ShowRoutine(receipt)); }

// The receipt is taken by value because the routine outlives the handler's reference.
engine::Routine UIPlayerItemsPanel::ShowRoutine(ItemReceipt receipt)
{
    while (engine::Time::TimeSinceStart() < _previousShowTime + ROW_INTERVAL)
        co_await engine::WaitFrame {};
    // Claiming the time before any further wait makes the other waiting routines see it and hold
    // back.
    _previousShowTime = engine::Time::TimeSinceStart();
    engine::Ref<UIItemRow> row;
    if (_panel)
        row = engine::Ref(UIItemRow::CreateRow(receipt, _panel->transform()));
    Messenger::UI_UpdateCurrency.Raise(false);
    if (!row)
        co_return;
    co_await WaitForSeconds(ROW_SHOW_TIME);
    // The row may have been destroyed during the wait.
    if (row)
        row->Hide();
}

void UIPlayerItemsPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_panel", _panel);
}
