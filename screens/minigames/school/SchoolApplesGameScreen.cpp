/*
 * Runs a catching game in fixed ticks. PlayRound, a routine, resets the round, shows the intro and
 * then waits on RoundProgress, while the per-frame OnGameUpdate reads the buttons and calls Tick
 * when the round's delay has passed. Tick spawns and moves the items; both ticks and basket moves
 * ask for a contact check, which is where the apple count grows. The two sides meet only in shared
 * members: _state opens and closes play, _applesCaught ends the wait, and _hasFailed blocks
 * further item updates and checks once Fail has replaced the running routines with LoseRoutine.
 */
#include "screens/minigames/school/SchoolApplesGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/utils/IListExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/widgets/ScreenBar.h"

namespace {

// The column is drawn again while it repeats the last one; past this many draws the next column
// along is taken, so a random source that keeps answering alike cannot hang the tick.
constexpr int MAX_COLUMN_DRAWS = 64;

void SetAnchored(const engine::Ref<engine::ui::RectTransform>& rect, glm::vec2 position)
{
    if (engine::ui::RectTransform* live = rect.Get())
        live->SetAnchoredPosition(position);
}

double Now() { return engine::Time::TimeSinceStart(); }

} // namespace

SchoolApplesGameScreen::Item::Item(engine::GameObject& goToClone, int x, int distancePerUpdate)
    : _x(x)
    , _distancePerUpdate(distancePerUpdate)
{
    // The template rests inactive, so it is switched on before copying for the copy to start out
    // active, then off again to stay hidden.
    goToClone.SetActive(true);
    engine::GameObject& copy = engine::Instantiate(goToClone, goToClone.transform().parent());
    goToClone.SetActive(false);
    _gameObject = engine::Ref<engine::GameObject>(&copy);
    // The collider may sit on a child of the copy, while the RectTransform that is moved must be
    // on the copy itself.
    _collider = engine::Ref<engine::Collider2D>(copy.GetComponentInChildren<engine::Collider2D>());
    _rect = engine::Ref<engine::ui::RectTransform>(copy.GetComponent<engine::ui::RectTransform>());
    SetAnchored(_rect, { static_cast<float>(x), 0 });
}

void SchoolApplesGameScreen::Item::Update()
{
    if (engine::ui::RectTransform* rect = _rect.Get())
        rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0, -static_cast<float>(_distancePerUpdate)));
}

// Leaves the item in its list, so it can be called while a loop walks that list; ValidateItems
// drops dead items at the next tick.
void SchoolApplesGameScreen::Item::Kill()
{
    IsDead = true;
    if (engine::GameObject* object = _gameObject.Get())
        engine::Destroy(*object);
}

engine::GameObject* SchoolApplesGameScreen::Item::GameObject() const { return _gameObject.Get(); }

engine::Collider2D* SchoolApplesGameScreen::Item::Collider() const { return _collider.Get(); }

float SchoolApplesGameScreen::Item::Y() const
{
    const engine::ui::RectTransform* rect = _rect.Get();
    return rect ? rect->anchoredPosition().y : 0;
}

// Share of the round's apples caught: 3 of 5 in the first round gives 0.6. PlayRound treats 1 as
// won, and the clamp keeps extra catches from going above it.
float SchoolApplesGameScreen::RoundProgress() const
{
    return std::clamp(static_cast<float>(_applesCaught) / static_cast<float>(APPLES_NEEDED_PER_ROUND[RoundIndex()]), 0.0f, 1.0f);
}

float SchoolApplesGameScreen::BasketX() const
{
    const engine::ui::RectTransform* basket = _basket.Get();
    return basket ? basket->anchoredPosition().x : 0;
}

void SchoolApplesGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    _apples.clear();
    _poops.clear();
    if (engine::GameObject* apple = _appleTemplate.Get())
        apple->SetActive(false);
    if (engine::GameObject* poop = _poopTemplate.Get())
        poop->SetActive(false);
    StartRoutine(PlayRounds());
}

engine::Routine SchoolApplesGameScreen::PlayRound(int)
{
    _state = State::Waiting;
    // Clears what the previous round left before the intro is shown.
    ResetRound();
    co_await RoundIntroRoutine();
    co_await WaitForSeconds(0.5f);

    // Reset again because the intro and the pause take about 3 seconds: with the old
    // _previousUpdateTime the first tick would be due at once instead of after a full delay.
    ResetRound();
    _state = State::Playing;
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->IsMoodOverridden = true;
        creature->MoodOverride = CreatureMood::Happy;
    }
    co_await engine::WaitUntil { [this] { return RoundProgress() >= 1; } };

    _state = State::Waiting;
    co_await WinReactionRoutine("game_school_apples_win", _gamePanel);
}

engine::Routine SchoolApplesGameScreen::RoundIntroRoutine()
{
    SetAlpha(_introPanel, 1);
    SetAlpha(_gamePanel, 0);
    SetAnchored(_introApple, { 0, 12 });
    co_await WaitForSeconds(0.5f);
    const float steps[][2] = { { 8, 0.5f }, { 4, 0.5f }, { 0, 1.0f } };
    for (const auto& [y, wait] : steps) {
        SetAnchored(_introApple, { 0, y });
        AudioManager::PlaySFX("game_school_apples_tick");
        co_await WaitForSeconds(wait);
    }
    SetAlpha(_introPanel, 0);
    SetAlpha(_gamePanel, 1);
}

// Blinks the basket three times, one second each, and reports the loss through EndRound only after
// the fail sound has had half a second.
engine::Routine SchoolApplesGameScreen::LoseRoutine()
{
    _state = State::Waiting;
    AudioManager::PlaySFX("game_school_apples_hit");
    for (int i = 0; i < 3; ++i) {
        SetBasketVisible(false);
        AudioManager::PlaySFX("game_school_apples_move");
        co_await WaitForSeconds(0.5f);
        SetBasketVisible(true);
        co_await WaitForSeconds(0.5f);
    }
    AudioManager::PlaySFX("game_school_apples_fail");
    co_await WaitForSeconds(0.5f);
    EndRound(false);
}

void SchoolApplesGameScreen::ResetRound()
{
    _applesCaught = 0;
    _roundTicks = 0;
    _itemTicks = 0;
    _nextItemTick = 0;
    // The first poop waits for this many apples. With 100000 in the first round, apples are in
    // practice all that falls there.
    _nextPoopTick = ITEM_TICKS_BETWEEN_POOP[RoundIndex()];
    // Set here as well because OnLateFrame moves the bar only while playing, so it would keep the
    // old value through the intro.
    if (ScreenBar* bar = _progressBar.Get())
        bar->SetValue(0);
    _previousUpdateTime = Now();
    SetAnchored(_basket, { 0, 0 });
    // Clearing the lists only drops the records; Kill is what destroys the objects, so it has to
    // come first.
    for (Item& apple : _apples)
        apple.Kill();
    for (Item& poop : _poops)
        poop.Kill();
    _apples.clear();
    _poops.clear();
}

void SchoolApplesGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    if (_state != State::Playing)
        return;
    // The buttons are tested separately, so pressing both in one frame applies left and then
    // right. These cancel out except at the left limit: from -24 the left step is clamped and the
    // right one leads to -20.
    if (::Device* device = Device()) {
        if (device->GetButtonDown(PlayerInput::Button::Left))
            OnButtonPressed(PlayerInput::Button::Left);
        if (device->GetButtonDown(PlayerInput::Button::Right))
            OnButtonPressed(PlayerInput::Button::Right);
    }
    if (_state == State::Playing && Now() >= _previousUpdateTime + RoundUpdateDelay())
        Tick();
}

void SchoolApplesGameScreen::Tick()
{
    AudioManager::PlaySFX("game_school_apples_tick");
    // A round's first tick spawns at once; in the first round the next spawns follow at ticks 8,
    // 16 and so on. Spawning precedes the move, so a new item has already fallen one step, to y
    // -3, when its first tick ends.
    if (_roundTicks == 0 || _roundTicks >= _nextItemTick)
        Spawn();
    UpdateItems(_apples, true);
    UpdateItems(_poops, false);
    _roundTicks += 1;
    // A long frame runs one tick: the fall does not catch up.
    _previousUpdateTime = Now();
    CheckCollisions();
}

// Picks a column other than the last one, decides between apple and poop by counting spawned
// items, and plans the next spawn. _previousItemX is kept across rounds, and since it starts at 0,
// the first item of the game never falls in the middle column.
void SchoolApplesGameScreen::Spawn()
{
    _nextItemTick = _roundTicks + RoundTicksBetweenItems();
    int x = IListExtensions::PickRandom(X_NODES);
    for (int draws = 1; x == _previousItemX && draws < MAX_COLUMN_DRAWS; ++draws)
        x = IListExtensions::PickRandom(X_NODES);
    // Reached only when the draws kept repeating the column: 8 becomes 16, and the last column,
    // 24, wraps to -24.
    if (x == _previousItemX)
        x = x < X_NODES.back() ? x + 8 : X_NODES.front();
    _previousItemX = x;

    // Counts items, not ticks. With a spacing of 2, items 0 and 1 are apples, item 2 is a poop and
    // the next is due at 2 + 2 + 1 = 5, giving two apples between poops. The + 1 skips the poop's
    // own place in the count.
    const bool isApple = _itemTicks < _nextPoopTick;
    if (!isApple)
        _nextPoopTick = _itemTicks + RoundItemTicksBetweenPoop() + 1;
    if (engine::GameObject* source = (isApple ? _appleTemplate : _poopTemplate).Get())
        (isApple ? _apples : _poops).emplace_back(*source, x, RoundItemDistance());
    _itemTicks += 1;
}

void SchoolApplesGameScreen::OnButtonPressed(PlayerInput::Button button)
{
    if (_state != State::Playing)
        return;
    if (engine::ui::RectTransform* basket = _basket.Get()) {
        const float step = button == PlayerInput::Button::Left ? -BASKET_STEP : BASKET_STEP;
        // Columns are 8 apart and a step is 4, so moving one column takes two presses; the clamp
        // stops the basket at the outermost columns.
        const float x
            = std::clamp(basket->anchoredPosition().x + step, static_cast<float>(-BASKET_LIMIT_X), static_cast<float>(BASKET_LIMIT_X));
        basket->SetAnchoredPosition({ x, basket->anchoredPosition().y });
    }
    CheckCollisions();
    AudioManager::PlaySFX("game_school_apples_move");
}

// Moves each item one tick. With failIfBelowThresshold an item past the limit loses the game, as
// for apples; without it the item is just removed, as for poops.
void SchoolApplesGameScreen::UpdateItems(std::vector<Item>& items, bool failIfBelowThresshold)
{
    // Tick calls this for the poops right after the apples, so a loss in the first call must stop
    // the second.
    if (_hasFailed)
        return;
    ValidateItems(items);
    for (std::size_t i = 0; i < items.size();) {
        Item& item = items[i];
        item.Update();
        // At 3 per tick an item is at -54 after 18 moves, which still counts as in play; the 19th
        // takes it to -57 and past the limit.
        if (item.Y() < FALL_LIMIT_Y) {
            if (failIfBelowThresshold) {
                Fail();
                return;
            }
            item.Kill();
            // The next item slides into index i, so i is not advanced here.
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Drops caught items and those whose object is gone. Without its RectTransform an item reports y
// 0, which never passes the fall limit, so it would otherwise stay in the list.
void SchoolApplesGameScreen::ValidateItems(std::vector<Item>& items)
{
    std::erase_if(items, [](const Item& item) { return item.IsDead || !item.GameObject() || item.GameObject()->IsDestroyRequested(); });
}

void SchoolApplesGameScreen::CheckCollisions()
{
    FrameDelayedCallback([this] { CheckCollisionsNow(); });
}

// A body can carry several colliders and touching one of them is enough. A missing collider or
// body counts as no contact.
bool SchoolApplesGameScreen::Touches(const Item& item, const engine::Ref<engine::GameObject>& body) const
{
    const engine::Collider2D* collider = item.Collider();
    const engine::GameObject* bodyObject = body.Get();
    if (!collider || !bodyObject)
        return false;
    for (const engine::Collider2D* part : bodyObject->GetComponents<engine::Collider2D>())
        if (part->IsTouching(*collider))
            return true;
    return false;
}

void SchoolApplesGameScreen::CheckCollisionsNow()
{
    // A check asked for before the loss can still arrive after it and must not start the lose
    // routine again.
    if (_hasFailed)
        return;
    for (Item& apple : _apples) {
        if (!apple.IsActive || apple.IsDead)
            continue;
        // The rim is tested before the inside, so an apple touching both in the same check loses
        // the game instead of being caught.
        if (Touches(apple, _basketEdge)) {
            apple.IsActive = false;
            Fail();
            return;
        }
        if (Touches(apple, _basketInner)) {
            _applesCaught += 1;
            AudioManager::PlaySFX("game_school_apples_get");
            // An inactive item is skipped by later checks, so an apple is counted once even though
            // it stays in the list until the next tick.
            apple.IsActive = false;
            apple.Kill();
        }
    }
    for (Item& poop : _poops) {
        if (!poop.IsActive || poop.IsDead)
            continue;
        if (Touches(poop, _basketEdge) || Touches(poop, _basketInner)) {
            poop.IsActive = false;
            Fail();
            return;
        }
    }
}

void SchoolApplesGameScreen::Fail()
{
    // Set before the routines change, so the rest of the current tick and pending checks back out
    // however soon LoseRoutine gets to run. Nothing in this class clears it again.
    _hasFailed = true;
    // Ends PlayRound's wait for the win. It must precede StartRoutine, or it would stop the lose
    // routine as well.
    StopAllRoutines();
    StartRoutine(LoseRoutine());
}

void SchoolApplesGameScreen::SetBasketVisible(bool visible)
{
    if (engine::ui::RectTransform* basket = _basket.Get())
        basket->gameObject().SetActive(visible);
}

void SchoolApplesGameScreen::OnLateFrame()
{
    AbstractGameScreen::OnLateFrame();
    if (_state == State::Playing)
        if (ScreenBar* bar = _progressBar.Get())
            bar->SetValue(RoundProgress());
}

// Visits the base class's fields and then the references to scene objects; round state such as
// counters and item lists is left out.
void SchoolApplesGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_gamePanel", _gamePanel);
    visitor.Field("_introPanel", _introPanel);
    visitor.Field("_introApple", _introApple);
    visitor.Field("_appleTemplate", _appleTemplate);
    visitor.Field("_poopTemplate", _poopTemplate);
    visitor.Field("_basket", _basket);
    visitor.Field("_basketInner", _basketInner);
    visitor.Field("_basketEdge", _basketEdge);
    visitor.Field("_progressBar", _progressBar);
}
