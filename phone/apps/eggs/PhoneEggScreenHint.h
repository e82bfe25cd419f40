#pragma once

#include "data/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <array>

namespace PhoneUI::Eggs {

// One of an egg's three hints: locked, it shows its star price and a buy button that works only
// once the hint before it is bought; bought, it shows the hint's text.
class PhoneEggScreenHint : public AbstractBehaviour {
public:
    // The star price of each hint, by hint index.
    static constexpr std::array<int, 3> HINT_COSTS { 25, 50, 100 };

    // Shows the hint of `egg` at `index`: its price, its text's term and whether it is bought.
    void Setup(int index, const EggProperties& egg);
    // The buy button works only when the hint before this one is bought (always for the first).
    void CheckCanUnlock();
    void OnBuyClicked();
    void OnPurchaseSuccess();

    // Shows or hides a panel together with its taps.
    static void SetPanel(engine::ui::CanvasGroup* panel, bool visible);

    int HintIndex() const { return _hintIndex; }
    int Cost() const { return _cost; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _buyPanel;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<BasicPhoneButton> _buyButton;
    engine::Ref<engine::GameObject> _buyButtonDisabled;
    engine::Ref<engine::ui::CanvasGroup> _hintPanel;
    engine::Ref<Localizer> _hintTextLocalizer;
    int _hintIndex = 0;
    int _cost = HINT_COSTS[0];
    // Points into the egg catalogue, which lasts as long as the run; null until the first setup.
    const EggProperties* _eggProperties = nullptr;
};

} // namespace PhoneUI::Eggs
