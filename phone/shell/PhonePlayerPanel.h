#pragma once

#include "phone/shop/PhonePurchaseFlash.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <cstdint>
#include <string>

// The star balance in the phone, with the player's collection progress (eggs unlocked, species
// hatched), both followed while the phone lives: a hatch or an unlock shows at once. It pops when the
// balance changes and answers the apps' star purchases with a sound, and, when the stars did not
// suffice, a red flash and a notice over the bar saying so.
class PhonePlayerPanel : public AbstractBehaviour {
public:
    // The balance shown with at least three digits (7 is 007).
    static std::string FormatCurrency(std::int32_t value);
    // n/m and the truncated percentage (0 without entries).
    static std::string FormatFraction(int unlocked, int available);
    static std::string FormatPercent(int unlocked, int available);

    void SetCurrency(std::int32_t value);
    // Restarts the pop with its current colour.
    void ResetTransformValues();

    // How long the notice of a refused purchase stays up.
    static constexpr float FAIL_NOTICE_SECONDS = 2.0f;

    std::int32_t CurrentValue() const { return _currentValue; }
    bool IsFailNoticeShown() const;
    const PhonePurchaseFlash& Flash() const { return _flash; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnPurchaseSuccess();
    void OnPurchaseFail();
    void ApplyPop();
    // Counts the collection again and rewrites its texts when a count moved.
    void RefreshCollection();
    void ShowFailNotice(bool shown);

    engine::Ref<engine::ui::Image> _currencyIcon;
    engine::Ref<engine::ui::RectTransform> _currencyIconTransform;
    engine::Ref<engine::ui::RectTransform> _currencyTextTransform;
    engine::Ref<engine::ui::Text> _currencyText;
    engine::Ref<engine::ui::Text> _eggsTextFull;
    engine::Ref<engine::ui::Text> _eggsTextPercent;
    engine::Ref<engine::ui::Text> _zofsTextFull;
    engine::Ref<engine::ui::Text> _zofsTextPercent;
    engine::Ref<engine::GameObject> _purchaseFailNotice;
    float _failNoticeLeft = 0;
    std::int32_t _currentValue = 0;
    // The counts the texts show; -1 before the first count.
    int _eggsShown = -1;
    int _zofsShown = -1;
    PhonePurchaseFlash _flash;
    bool _started = false;
    bool _popApplied = false;
};
