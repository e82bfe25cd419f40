#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// A badge with the number of things the phone's apps wait to show; it asks once a second, grows in
// while the count is above 0 and shrinks away at 0.
class UINotificationCountIcon : public AbstractBehaviour {
public:
    static constexpr float SHOW_TIME = 1.1f;
    static constexpr float HIDE_TIME = 0.2f;
    static constexpr float UPDATE_INTERVAL = 1.0f;
    static constexpr int MAX_COUNT = 99999;

    int Count() const { return _count; }
    float VisibleValue() const { return _visibleValue; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Refresh();

    int _count = 0;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    double _nextUpdateTime = 0;
    float _visibleValue = 0;
};
