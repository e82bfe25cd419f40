/*
 * Follows PlayerData by polling: once the first frame has run, OnFrame compares the balance and
 * the recounted collection with what is shown and rewrites only what differs. Purchase messages
 * feed the same display, adding a sound and, on failure, a timed notice. One PhonePurchaseFlash
 * holds the pop: SetCurrency and the failure handler restart it, and ApplyPop steps it and copies
 * its pose to the icon and text.
 */
#include "phone/shell/PhonePlayerPanel.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdio>

namespace {

// The flash blends towards white, so a pop started from white moves without tinting anything.
const glm::vec4 WHITE { 1, 1, 1, 1 };
const glm::vec4 RED { 1, 0, 0, 1 };

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value)
{
    if (engine::ui::Text* target = text.Get())
        target->SetText(value);
}

} // namespace

// The width counts the sign, so -5 becomes -05, and longer numbers are not cut. The longest 32-bit
// value, -2147483648, takes 12 bytes with its terminator and fits the buffer.
std::string PhonePlayerPanel::FormatCurrency(std::int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", static_cast<int>(value));
    return buffer;
}

std::string PhonePlayerPanel::FormatFraction(int unlocked, int available)
{
    return std::to_string(unlocked) + "/" + std::to_string(available);
}

std::string PhonePlayerPanel::FormatPercent(int unlocked, int available)
{
    // Divides as doubles, since integer division would give 0 until everything is unlocked.
    // Truncating keeps 199 of 200 at 99%.
    const int percent = available > 0 ? static_cast<int>(static_cast<double>(unlocked) / available * 100) : 0;
    return std::to_string(percent) + "%";
}

void PhonePlayerPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    _flash.Settle();
    Messenger::Phone_Purchase_Success.Join({ this, &PhonePlayerPanel::OnPurchaseSuccess });
    Messenger::Phone_Purchase_Fail.Join({ this, &PhonePlayerPanel::OnPurchaseFail });
    PlayerData& player = PlayerData::Data();
    SetCurrency(player.Currency());

    RefreshCollection();
    ShowFailNotice(false);
    ApplyPop();
    // Until this is set, OnFrame does no polling or stepping, so neither runs ahead of the setup
    // above.
    _started = true;
}

void PhonePlayerPanel::RefreshCollection()
{
    PlayerData& player = PlayerData::Data();
    int eggs = 0, eggsUnlocked = 0;
    if (const EggDatabase* database = EggDatabase::Instance()) {
        for (const EggProperties& egg : database->Eggs()) {
            // Unavailable eggs are left out of both counts, so an unlocked one cannot push the
            // first number past the total.
            if (!egg.IsAvailableInGame())
                continue;
            ++eggs;
            if (player.IsEggUnlocked(egg.ID()))
                ++eggsUnlocked;
        }
    }
    // The shown count starts at -1, so the first pass writes the texts even with nothing unlocked;
    // a missing database gives 0/0.
    if (eggsUnlocked != _eggsShown) {
        _eggsShown = eggsUnlocked;
        SetText(_eggsTextFull, FormatFraction(eggsUnlocked, eggs));
        SetText(_eggsTextPercent, FormatPercent(eggsUnlocked, eggs));
    }

    int species = 0, hatched = 0;
    if (const CreatureDatabase* database = CreatureDatabase::Instance()) {
        for (const CreatureProperties& creature : database->Creatures()) {
            if (!creature.IsAvailableInGame())
                continue;
            ++species;
            if (player.HasCreatureBeenHatched(creature.ID()))
                ++hatched;
        }
    }
    if (hatched != _zofsShown) {
        _zofsShown = hatched;
        SetText(_zofsTextFull, FormatFraction(hatched, species));
        SetText(_zofsTextPercent, FormatPercent(hatched, species));
    }
}

// Stores the value that OnFrame compares with, so a balance set here is not popped a second time
// by the next poll.
void PhonePlayerPanel::SetCurrency(std::int32_t value)
{
    _currentValue = value;
    SetText(_currencyText, FormatCurrency(value));
    _flash.Restart(WHITE);
}

void PhonePlayerPanel::ResetTransformValues() { _flash.Replay(); }

void PhonePlayerPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_started)
        return;
    ApplyPop();
    // Unscaled: the notice goes on its own time whatever the game's time does.
    if (_failNoticeLeft > 0) {
        _failNoticeLeft -= engine::Time::UnscaledDeltaTime();
        if (_failNoticeLeft <= 0)
            ShowFailNotice(false);
    }
    // Picks up changes that come without a purchase message. This runs after ApplyPop, so a pop
    // started here first moves on the next frame.
    const std::int32_t balance = PlayerData::Data().Currency();
    if (balance != _currentValue)
        SetCurrency(balance);
    // The panel lives as long as the phone, across hatches and unlocks; texts change only on a change.
    RefreshCollection();
}

// Only while it moves: a graphic set every frame would rebuild the phone's canvas every frame.
void PhonePlayerPanel::ApplyPop()
{
    // Tested before the step, so the frame on which the pop ends still writes the resting pose and
    // only later frames return here.
    if (_flash.IsSettled() && _popApplied)
        return;
    _flash.Step();
    _popApplied = true;
    const glm::quat turn(glm::radians(glm::vec3(0, 0, _flash.Rotation())));
    const glm::vec3 scale(_flash.Scale());
    if (engine::ui::RectTransform* icon = _currencyIconTransform.Get()) {
        icon->transform().SetLocalRotation(turn);
        icon->transform().SetLocalScale(scale);
    }
    if (engine::ui::RectTransform* text = _currencyTextTransform.Get())
        text->transform().SetLocalScale(scale);
    const glm::vec4 color = _flash.Color();
    if (engine::ui::Text* text = _currencyText.Get())
        text->SetColor(color);
    if (engine::ui::Image* icon = _currencyIcon.Get())
        icon->SetColor(color);
}

// Timer and notice change together: hiding zeroes the timer, so OnFrame stops counting, and
// another refusal while the notice is up starts the full time again.
void PhonePlayerPanel::ShowFailNotice(bool shown)
{
    _failNoticeLeft = shown ? FAIL_NOTICE_SECONDS : 0;
    if (engine::GameObject* notice = _purchaseFailNotice.Get())
        notice->SetActive(shown);
}

bool PhonePlayerPanel::IsFailNoticeShown() const
{
    const engine::GameObject* notice = _purchaseFailNotice.Get();
    return notice && notice->activeSelf();
}

void PhonePlayerPanel::OnPurchaseSuccess()
{
    ShowFailNotice(false);
    AudioManager::PlaySFX("phone_purchase_success");
    SetCurrency(PlayerData::Data().Currency());
}

void PhonePlayerPanel::OnPurchaseFail()
{
    AudioManager::PlaySFX("phone_purchase_fail");
    _flash.Restart(RED);
    ShowFailNotice(true);
}

// Undoes the joins of OnFirstFrame with the same object and method pairs; a handler left joined
// would point at a destroyed panel.
void PhonePlayerPanel::OnDestroyed()
{
    Messenger::Phone_Purchase_Success.Leave({ this, &PhonePlayerPanel::OnPurchaseSuccess });
    Messenger::Phone_Purchase_Fail.Leave({ this, &PhonePlayerPanel::OnPurchaseFail });
    AbstractBehaviour::OnDestroyed();
}

void PhonePlayerPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_currencyIcon", _currencyIcon);
    visitor.Field("_currencyIconTransform", _currencyIconTransform);
    visitor.Field("_currencyTextTransform", _currencyTextTransform);
    visitor.Field("_currencyText", _currencyText);
    visitor.Field("_eggsTextFull", _eggsTextFull);
    visitor.Field("_eggsTextPercent", _eggsTextPercent);
    visitor.Field("_zofsTextFull", _zofsTextFull);
    visitor.Field("_zofsTextPercent", _zofsTextPercent);
    visitor.Field("_purchaseFailNotice", _purchaseFailNotice);
}
