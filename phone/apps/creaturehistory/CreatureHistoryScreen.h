#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"

namespace PhoneUI::CreatureHistory {

class CreatureHistoryScreenRow;

// Every finished creature of the save, favourites first, each group in saved order; back leads to
// the creatures app it was opened from.
class CreatureHistoryScreen : public AbstractPhoneScreen {
public:
    void OnBackButtonPressed() override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<CreatureHistoryScreenRow> _rowTemplate;
};

} // namespace PhoneUI::CreatureHistory
