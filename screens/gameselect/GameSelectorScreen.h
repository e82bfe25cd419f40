#pragma once

#include "data/vocabulary/CreatureGameType.h"
#include "data/vocabulary/CreatureStat.h"
#include "data/vocabulary/MapNodeID.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/npc/MuscleCostume.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <optional>

class GameSelectorScreenList;

// The game selection of a games place on the map (arcade, gym or school): the muscle character greets
// the creature, then a looping row of the family's games lets the player pick one or go back. The
// creature refuses to play while one of five needs is past its species' refusal threshold.
class GameSelectorScreen : public AbstractScreen {
public:
    enum class State : int {
        Intro = 0,
        Selecting = 1,
        Refusing = 2,
    };

    // The family whose games are offered; called by the screen manager before the first frame.
    void Setup(CreatureGameType gameType);

    State CurrentState() const { return _state; }
    CreatureGameType GameType() const { return _gameType; }
    MapNodeID ReturnNode() const { return _mapNode; }
    GameSelectorScreenList* CurrentList() const;
    // The first need, in test order, that makes the creature refuse to play; none when it plays.
    std::optional<CreatureStat> RefusalReason();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Map_Screen_Games; }

private:
    engine::Routine IntroRoutine();
    engine::Routine RefuseRoutine(CreatureStat reason);
    void Select();
    void UpdatePreferenceIcon();

    engine::Ref<GameSelectorScreenList> _arcadeList;
    engine::Ref<GameSelectorScreenList> _gymList;
    engine::Ref<GameSelectorScreenList> _schoolList;
    engine::Ref<engine::ui::CanvasGroup> _npcPanel;
    engine::Ref<engine::ui::CanvasGroup> _selectorPanel;
    engine::Ref<engine::ui::CanvasGroup> _refusePanel;
    engine::Ref<engine::ui::Image> _preferenceIcon;
    engine::Ref<engine::ui::Image> _refuseIconCare;
    engine::Ref<engine::ui::Image> _refuseIconFullness;
    engine::Ref<engine::ui::Image> _refuseIconFatigue;
    engine::Ref<engine::ui::Image> _refuseIconFilth;
    engine::Ref<engine::ui::Image> _refuseIconBladder;
    engine::Ref<engine::Sprite> _preferenceIconLike;
    engine::Ref<engine::Sprite> _preferenceIconNeutral;
    engine::Ref<engine::Sprite> _preferenceIconDislike;
    engine::Ref<engine::Sprite> _preferenceIconUnknown;
    State _state = State::Intro;
    CreatureGameType _gameType = CreatureGameType::Arcade;
    MuscleCostume _npcCostume = MuscleCostume::Gamer;
    engine::Ref<MuscleNPC> _npc;
    MapNodeID _mapNode = MapNodeID::Arcade;
    engine::Ref<GameSelectorScreenList> _currentList;
};
