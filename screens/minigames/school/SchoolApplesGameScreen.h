#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/input/PlayerInput.h"
#include "screens/Forward.h"
#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Forward.h"
#include "engine/ui/Forward.h"

#include <algorithm>
#include <array>
#include <vector>

// The school's apple catch: apples and poops fall down seven columns in fixed ticks and the player
// moves a basket left and right under them. Catching the round's number of apples wins the round;
// letting an apple fall past, an apple on the basket's rim, or any poop touching the basket loses
// the game.
class SchoolApplesGameScreen : public AbstractGameScreen {
public:
    enum class State : int { Waiting = 0, Playing = 1 };

    // One falling apple or poop: a copy of its template under the template's parent.
    class Item {
    public:
        // Copies `goToClone` (switched on for the copy only) and stands the copy at anchored (x, 0).
        Item(engine::GameObject& goToClone, int x, int distancePerUpdate);

        // Falls one tick's distance.
        void Update();
        // Marks the item dead and destroys its object.
        void Kill();

        bool IsActive = true;
        bool IsDead = false;

        engine::GameObject* GameObject() const;
        engine::Collider2D* Collider() const;
        int X() const { return _x; }
        // The anchored y (0 at the top of the fall); 0 once the object is gone.
        float Y() const;

    private:
        engine::Ref<engine::GameObject> _gameObject;
        engine::Ref<engine::ui::RectTransform> _rect;
        engine::Ref<engine::Collider2D> _collider;
        int _x = 0;
        int _distancePerUpdate = 0;
    };

    static constexpr std::array<float, ROUNDS> TICK_DELAY { 0.35f, 0.3f, 0.3f };
    static constexpr std::array<int, ROUNDS> ITEM_DISTANCE_PER_TICK { 3, 3, 3 };
    static constexpr std::array<int, ROUNDS> TICKS_BETWEEN_ITEMS { 8, 7, 6 };
    static constexpr std::array<int, ROUNDS> ITEM_TICKS_BETWEEN_POOP { 100000, 2, 1 };
    static constexpr std::array<int, ROUNDS> APPLES_NEEDED_PER_ROUND { 5, 7, 9 };
    static constexpr std::array<int, 7> X_NODES { -24, -16, -8, 0, 8, 16, 24 };
    // An item below this anchored y has fallen past the basket.
    static constexpr float FALL_LIMIT_Y = -54;
    static constexpr int BASKET_STEP = 4;
    static constexpr int BASKET_LIMIT_X = 24;

    CreatureGame GameID() const override { return CreatureGame::School_Apples; }
    CreatureGameType GameType() const override { return CreatureGameType::School; }

    float RoundUpdateDelay() const { return TICK_DELAY[RoundIndex()]; }
    int RoundItemDistance() const { return ITEM_DISTANCE_PER_TICK[RoundIndex()]; }
    int RoundTicksBetweenItems() const { return TICKS_BETWEEN_ITEMS[RoundIndex()]; }
    int RoundItemTicksBetweenPoop() const { return ITEM_TICKS_BETWEEN_POOP[RoundIndex()]; }
    float RoundProgress() const;

    State CurrentState() const { return _state; }
    int ApplesCaught() const { return _applesCaught; }
    int RoundTicks() const { return _roundTicks; }
    bool HasFailed() const { return _hasFailed; }
    const std::vector<Item>& Apples() const { return _apples; }
    const std::vector<Item>& Poops() const { return _poops; }
    // The basket's anchored x, -24..24.
    float BasketX() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;
    void OnLateFrame() override;

private:
    std::size_t RoundIndex() const { return static_cast<std::size_t>(std::clamp(CurrentRound(), 0, ROUNDS - 1)); }
    engine::Routine PlayRound(int round) override;
    engine::Routine RoundIntroRoutine();
    engine::Routine LoseRoutine();
    void ResetRound();
    void Tick();
    void Spawn();
    void OnButtonPressed(PlayerInput::Button button);
    void UpdateItems(std::vector<Item>& items, bool failIfBelowThresshold);
    void ValidateItems(std::vector<Item>& items);
    // Checks the basket's contacts one frame later, once the physics has followed the last move.
    void CheckCollisions();
    void CheckCollisionsNow();
    bool Touches(const Item& item, const engine::Ref<engine::GameObject>& body) const;
    void Fail();
    void SetBasketVisible(bool visible);

    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    engine::Ref<engine::ui::CanvasGroup> _introPanel;
    engine::Ref<engine::ui::RectTransform> _introApple;
    engine::Ref<engine::GameObject> _appleTemplate;
    engine::Ref<engine::GameObject> _poopTemplate;
    engine::Ref<engine::ui::RectTransform> _basket;
    // The basket's physics bodies: touching the inner one catches, the edge one is the rim.
    engine::Ref<engine::GameObject> _basketInner;
    engine::Ref<engine::GameObject> _basketEdge;
    engine::Ref<ScreenBar> _progressBar;

    std::vector<Item> _apples;
    std::vector<Item> _poops;
    double _previousUpdateTime = 0;
    int _roundTicks = 0;
    int _itemTicks = 0;
    int _nextItemTick = 0;
    int _nextPoopTick = 0;
    int _applesCaught = 0;
    int _previousItemX = 0;
    bool _hasFailed = false;
    State _state = State::Waiting;
};

constexpr auto EnumEntries(SchoolApplesGameScreen::State)
{
    using enum SchoolApplesGameScreen::State;
    return std::to_array<EnumEntry<SchoolApplesGameScreen::State>>({ { Waiting, "Waiting" }, { Playing, "Playing" } });
}
