#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

namespace PhoneUI::Home {

// A number badge on an app icon: hidden at 0 or less, at most 99999, never taking taps.
class PhoneHomeScreenIconNumber : public AbstractBehaviour {
public:
    static constexpr int MAX_COUNT = 99999;

    int Count() const { return _count; }
    void SetCount(int count);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    int _count = 0;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace PhoneUI::Home
