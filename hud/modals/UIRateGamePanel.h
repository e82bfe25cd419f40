#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

#include <functional>

class UIRateGameModal;

// The main scene's rate-the-game panel: the hidden window template, one window per request.
class UIRateGamePanel : public AbstractBehaviour {
public:
    // The panel of the loaded main scene, or null.
    static UIRateGamePanel* Instance();

    // Opens a window with the two answers; null, with nothing opened, when the template is missing.
    UIRateGameModal* ShowModal(std::function<void()> rateNowCallback, std::function<void()> declineCallback);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<UIRateGameModal> _modalTemplate;
};
