#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <string>

// The star counter with its bumping star icon, and the focused creature's progress bar. The count
// shown runs behind the balance while stars fly in (each landing adds one), and never passes it.
class UIPlayerCurrencyPanel : public AbstractBehaviour {
public:
    static constexpr float ROTATION_TIME = 2.0f;
    static constexpr float SCALE_TIME = 1.1f;
    static constexpr float BUMP_ANGLE = 30;
    static constexpr float BUMP_SCALE = 0.5f;
    static constexpr float PROGRESS_SPEED = 10;

    // At least four digits, zero-padded.
    static std::string Format(std::int32_t value);

    std::int32_t ShownValue() const { return _currentCurrencyValue; }
    int RotationDirection() const { return _rotationDirection; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnUpdateCurrency(bool visibly);
    void OnIncrementCurrencyByOne();
    void Show(std::int32_t value);
    void Bump();

    engine::Ref<engine::ui::RectTransform> _currencyIcon;
    engine::Ref<engine::ui::Text> _currencyText;
    engine::Ref<engine::ui::Image> _currencyProgressBar;
    std::int32_t _currentCurrencyValue = 0;
    float _scaleValue = 1;
    float _rotationValue = 1;
    int _rotationDirection = 1;
};
