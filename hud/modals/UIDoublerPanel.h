#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/framework/Doubler.h"

#include "engine/core/Ref.h"

#include <functional>

class UIDoublerModal;

// The main scene's doubler panel: it keeps the hidden window template and answers Doubler.ShowDoubler
// for the run while it exists, opening one window per request.
class UIDoublerPanel : public AbstractBehaviour {
public:
    // Opens a window for the request. With no Double item owned and no ad ready there is nothing to
    // double with, and the fail answer comes at once without a window; so it does when the template is
    // missing. Returns the window opened, or null.
    UIDoublerModal* ShowModal(
        Doubler::Context context, std::function<void(Doubler::Action)> successCallback, std::function<void()> failCallback);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<UIDoublerModal> _modalTemplate;
};
