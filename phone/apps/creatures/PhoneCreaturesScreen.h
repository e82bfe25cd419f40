#pragma once

#include "data/Forward.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <array>
#include <vector>

namespace PhoneUI::Creatures {

class PhoneCreaturesScreenCreature;

// The creatures app: every species of the game in a snapping list, and below it the species under
// the cursor with its name, description, difficulty stars, hatch and trade-in counts and large
// picture; a button leads to the history of finished creatures.
class PhoneCreaturesScreen : public AbstractPhoneScreen {
public:
    // The colour of an unlit difficulty star.
    static constexpr glm::vec4 UNLIT_COLOR { 0.93f, 0.76f, 0.40f, 1 };
    static constexpr float LOAD_DELAY_STEP = 0.1f;
    static constexpr float SELECTION_TIME = 0.2f;

    void OnListIndexChanged(int newIndex);
    void UpdateFooterProperties();
    void SetDifficultyStar(int starIndex);
    // Pops the large picture in from nothing; for the layout to call.
    void StartSelectionAnimation();
    void OnHistoryButtonPressed();

    int CreatureIndex() const { return _creatureIndex; }
    const std::vector<const CreatureProperties*>& Creatures() const { return _creatureProperties; }
    const std::vector<PhoneCreaturesScreenCreature*>& Items() const { return _creatureListItems; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    engine::Ref<ScrollRectSnapper> _snapper;
    engine::Ref<PhoneCreaturesScreenCreature> _zofTemplate;
    engine::Ref<engine::ui::RectTransform> _lockedPanel, _unlockedPanel;
    engine::Ref<Localizer> _titleLocalizer, _descriptionLocalizer;
    std::vector<engine::Ref<engine::ui::Image>> _difficultyStars;
    engine::Ref<engine::ui::Text> _hatchCountText, _tradedCountText;
    engine::Ref<engine::ui::Image> _previewImage;
    engine::Ref<engine::ui::RectTransform> _previewImageScaleContainer;
    engine::Ref<BasicPhoneButton> _historyButtonLocked, _historyButtonUnlocked;
    // Point into the species catalogue, which lasts as long as the run.
    std::vector<const CreatureProperties*> _creatureProperties;
    // Children of the list, destroyed with the screen.
    std::vector<PhoneCreaturesScreenCreature*> _creatureListItems;
    int _creatureIndex = 0;
    const CreatureProperties* _currentZof = nullptr;
    engine::RoutineHandle _selectionRoutine;
};

} // namespace PhoneUI::Creatures
