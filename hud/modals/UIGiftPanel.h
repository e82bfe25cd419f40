#pragma once

#include "data/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UIGiftPanelModalOpened;
class UIGiftPanelModalReceived;

// The main scene's gift panel: a received window for every UI_ShowGiftReceived and an opened window
// for every successful UI_ShowGiftOpened, each from its hidden template.
class UIGiftPanel : public AbstractBehaviour {
public:
    UIGiftPanelModalReceived* ShowGiftReceived();
    // Nothing for an unsuccessful result.
    UIGiftPanelModalOpened* ShowGiftOpened(const GiftResult& result);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnGiftReceived();
    void OnGiftOpened(const GiftResult& result);

    engine::Ref<UIGiftPanelModalReceived> _receivedModalTemplate;
    engine::Ref<UIGiftPanelModalOpened> _openedModalTemplate;
};
