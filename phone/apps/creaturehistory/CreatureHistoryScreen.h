#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

namespace PhoneUI::CreatureHistory {

class CreatureHistoryScreenRow;

// Every finished creature of the save, favourites first, each group in saved order, or a message
// that there is none yet; back leads to the creatures app it was opened from.
class CreatureHistoryScreen : public AbstractPhoneScreen {
public:
    void OnBackButtonPressed() override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void UpdateEmptyMessage();

    engine::Ref<CreatureHistoryScreenRow> _rowTemplate;
    // Shown while the history holds no entry.
    engine::Ref<engine::GameObject> _emptyMessage;
};

} // namespace PhoneUI::CreatureHistory
