#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// Whether a rewarded gift is on offer, as one of two icons that pops in on each change.
class UIPlayerGiftIconPanel : public AbstractBehaviour {
public:
    static constexpr float POP_TIME = 1.1f;

    bool Available() const { return _available; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Show(bool available);

    engine::Ref<engine::ui::RectTransform> _container;
    engine::Ref<engine::GameObject> _iconAvailable;
    engine::Ref<engine::GameObject> _iconUnavailable;
    float _value = 0;
    bool _available = false;
};
