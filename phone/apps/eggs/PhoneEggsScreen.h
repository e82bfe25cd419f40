#pragma once

#include "data/Forward.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <vector>

namespace PhoneUI::Eggs {

class PhoneEggScreenHint;
class PhoneEggsScreenEgg;

// The eggs app: every egg of the game in a snapping list, and below it the egg under the cursor with
// its name, description, hatch count, large picture, one pip per creature it can hatch (lit once
// hatched) and its three hints bought with stars.
class PhoneEggsScreen : public AbstractPhoneScreen {
public:
    // The colour of a pip whose creature was never hatched.
    static constexpr glm::vec4 NOT_FOUND_COLOR { 0.93f, 0.76f, 0.40f, 1 };
    // Each item's view is made this much later than the one before it.
    static constexpr float LOAD_DELAY_STEP = 0.1f;

    void OnListIndexChanged(int newIndex);
    void UpdateFooterProperties();
    // A pip: white with its jitter and shadow for a creature found, flat and still otherwise.
    static void SetCreatureUnlockedIcon(engine::ui::Image& image, bool isFound);

    int EggIndex() const { return _eggIndex; }
    const std::vector<const EggProperties*>& Eggs() const { return _eggProperties; }
    const std::vector<PhoneEggsScreenEgg*>& Items() const { return _eggListItems; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    engine::Ref<ScrollRectSnapper> _snapper;
    engine::Ref<PhoneEggsScreenEgg> _eggTemplate;
    engine::Ref<engine::ui::CanvasGroup> _lockedPanel, _unlockedPanel;
    engine::Ref<Localizer> _titleLocalizer, _descriptionLocalizer;
    engine::Ref<engine::ui::Text> _hatchCountText;
    engine::Ref<engine::ui::RectTransform> _creaturesFoundPanel;
    engine::Ref<engine::ui::Image> _creatureFoundTemplate;
    engine::Ref<engine::ui::Image> _previewImage;
    std::vector<engine::Ref<PhoneEggScreenHint>> _hints;
    // Point into the egg catalogue, which lasts as long as the run.
    std::vector<const EggProperties*> _eggProperties;
    // Children of the list, destroyed with the screen.
    std::vector<PhoneEggsScreenEgg*> _eggListItems;
    int _eggIndex = 0;
};

} // namespace PhoneUI::Eggs
