#pragma once

#include "data/save/PlayerCreatureHistoryData.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>
#include <string>

namespace PhoneUI::CreatureHistory {

// One finished creature of the history: its photo, number, and either its age, experience and
// generation (traded in) or its cause of death (failed); it can be made a favourite or deleted, the
// delete asking first.
class CreatureHistoryScreenRow : public AbstractBehaviour {
public:
    enum class State : int { Viewing = 0, Deleting = 1 };

    // The cause of death's term: this root followed by the cause's name in lower case.
    static constexpr const char* CAUSE_OF_DEATH_ROOT = "phone/screen/zof history/cause of death/";

    CreatureHistoryScreenRow();
    ~CreatureHistoryScreenRow() override;

    // The entry stays the save's; the row only points at it.
    void Setup(PlayerCreatureHistoryData::CreatureHistory& entry);
    void SetState(State state);
    void UpdateFavouriteButton();

    void OnFavouriteClicked();
    void OnDeleteClicked();
    void OnDeleteYesClicked();
    void OnDeleteNoClicked();

    static std::string CauseOfDeathKey(CreatureCauseOfDeath cause);
    // Days, hours and minutes, each only when above zero ("2d 3h ").
    static std::string AgeText(TimeSpan age);

    State CurrentState() const { return _state; }
    // The photo once read; null while missing, unreadable or refused.
    engine::Texture2D* Photo() const { return _photo.get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    void LoadPhoto();
    // The entry again by its number: deleting another row's entry moves the save's entries.
    PlayerCreatureHistoryData::CreatureHistory* Entry();

    engine::Ref<engine::ui::CanvasGroup> _panelViewing;
    engine::Ref<engine::ui::RawImage> _photoImage;
    engine::Ref<engine::ui::Text> _indexText;
    engine::Ref<BasicPhoneButton> _favouriteButtonOff, _favouriteButtonOn;
    engine::Ref<engine::ui::CanvasGroup> _panelStateTraded;
    engine::Ref<engine::ui::Text> _ageText, _loveText, _generationText;
    engine::Ref<engine::ui::CanvasGroup> _panelStateFailed;
    engine::Ref<Localizer> _causeOfDeathLocalizer;
    PlayerCreatureHistoryData::CreatureHistory* _data = nullptr;
    std::int32_t _entryIndex = -1;
    State _state = State::Viewing;
    engine::Ref<engine::ui::CanvasGroup> _panelDeleting;
    engine::Ref<BasicPhoneButton> _deleteButton, _deleteButtonYes, _deleteButtonNo;
    // Owned by the row: the picture lives as long as the row shows it.
    std::unique_ptr<engine::Texture2D> _photo;
};

} // namespace PhoneUI::CreatureHistory
