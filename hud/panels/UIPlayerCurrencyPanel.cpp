/*
 * Shows the currency balance as text driven by messages, and eases the icon and the progress bar
 * each frame. One message sets the shown value to the PlayerData balance, the other raises it by
 * one up to that balance. Both go through Show, and Bump restarts the icon's swing by zeroing two
 * influences that OnFrame carries back to 1.
 */
#include "hud/panels/UIPlayerCurrencyPanel.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "hud/panels/HudFocus.h"
#include "pet/CreatureDataContainer.h"

#include <algorithm>
#include <cstdio>

// 7 becomes 0007, while 12345 keeps its five digits. The longest 32-bit value, -2147483648, needs
// 12 bytes with its terminator, so the buffer holds every result.
std::string UIPlayerCurrencyPanel::Format(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(value));
    return text;
}

void UIPlayerCurrencyPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    Messenger::UI_UpdateCurrency.Join({ this, &UIPlayerCurrencyPanel::OnUpdateCurrency });
    Messenger::UI_IncrementCurrencyByOne.Join({ this, &UIPlayerCurrencyPanel::OnIncrementCurrencyByOne });
    Show(PlayerData::Data().Currency());
}

void UIPlayerCurrencyPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    // Reads the balance again, in case it changed after OnCreated.
    Show(PlayerData::Data().Currency());
}

void UIPlayerCurrencyPanel::OnDestroyed()
{
    // Leave takes the same object and method pairs as Join, so that no message reaches a destroyed
    // panel.
    Messenger::UI_UpdateCurrency.Leave({ this, &UIPlayerCurrencyPanel::OnUpdateCurrency });
    Messenger::UI_IncrementCurrencyByOne.Leave({ this, &UIPlayerCurrencyPanel::OnIncrementCurrencyByOne });
    AbstractBehaviour::OnDestroyed();
}

void UIPlayerCurrencyPanel::OnUpdateCurrency(bool visibly)
{
    Show(PlayerData::Data().Currency());
    if (visibly)
        Bump();
}

void UIPlayerCurrencyPanel::OnIncrementCurrencyByOne()
{
    // A star that lands after the count has caught up (a grant shown at once in between) adds nothing.
    Show(std::min(_currentCurrencyValue + 1, PlayerData::Data().Currency()));
    Bump();
}

void UIPlayerCurrencyPanel::Show(std::int32_t value)
{
    _currentCurrencyValue = value;
    if (_currencyText)
        _currencyText->SetText(Format(value));
}

// The direction starts at 1 and flips before use, so the first bump swings from -30 degrees and
// the second from +30. A bump during a swing starts it over.
void UIPlayerCurrencyPanel::Bump()
{
    _scaleValue = 0;
    _rotationValue = 0;
    _rotationDirection = -_rotationDirection;
}

void UIPlayerCurrencyPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Scale and rotation have different durations, so this runs until both are done; afterwards
    // the icon is left alone.
    if (_rotationValue < 1 || _scaleValue < 1) {
        _rotationValue = MathUtils::FrameLerp(_rotationValue, ROTATION_TIME, true);
        _scaleValue = MathUtils::FrameLerp(_scaleValue, SCALE_TIME, true);
        if (_currencyIcon) {
            const float angle = Easing::Ease(Easing::Type::ElasticOut, _rotationDirection * BUMP_ANGLE, 0, _rotationValue);
            _currencyIcon->transform().SetLocalEulerAngles({ 0, 0, angle });
            _currencyIcon->transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::ElasticOut, BUMP_SCALE, 1, _scaleValue)));
        }
    }
    if (_currencyProgressBar) {
        const CreatureDataContainer* creature = HudFocus::FocusedCreature();
        const float target = creature ? creature->Progress() : 0;
        const float fill = _currencyProgressBar->fillAmount();
        // Covers a share of the remaining gap: at 0.02 s the step is 0.2, which takes a fill of
        // 0.5 with target 1 to 0.6. The cap keeps a frame longer than 0.1 s from overshooting.
        // With no focused creature the bar drains to 0.
        const float step = std::min(1.0f, engine::Time::UnscaledDeltaTime() * PROGRESS_SPEED);
        if (fill != target)
            _currencyProgressBar->SetFillAmount(fill + (target - fill) * step);
    }
}

void UIPlayerCurrencyPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_currencyIcon", _currencyIcon);
    visitor.Field("_currencyText", _currencyText);
    visitor.Field("_currencyProgressBar", _currencyProgressBar);
}
