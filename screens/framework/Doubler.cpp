/*
 * Asks the player whether to double a reward and brings the window's answer back, either to
 * callbacks or to a waiting routine. Both ways go through Open, which ensures a single answer. The
 * cost is taken only in Settle: ShowDoubler calls it just before the success callback, while a
 * routine calls it through Spend when it pays.
 */
#include "screens/framework/Doubler.h"

#include "data/progression/GoalType.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ConsumableItemID.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/Log.h"

#include <memory>

namespace {

// The one answer of a doubler request: the first of the two calls wins; a window that lets go of both
// callbacks without calling either answers fail as it does so.
struct PendingAnswer {
    std::function<void(Doubler::Action)> success;
    std::function<void()> fail;
    bool answered = false;

    void Answer(bool succeeded, Doubler::Action action)
    {
        if (answered)
            return;
        // Marked before the callback runs, so an answer that arrives from within the callback is
        // ignored.
        answered = true;
        if (succeeded && success)
            success(action);
        else if (!succeeded && fail)
            fail();
    }

    // Runs when the last copy of the window's two callbacks is gone, since they share this object;
    // after a real answer it does nothing.
    ~PendingAnswer() { Answer(false, Doubler::Action::Canceled); }
};

void Open(Doubler::Context context, std::function<void(Doubler::Action)> success, std::function<void()> fail)
{
    auto pending = std::make_shared<PendingAnswer>();
    pending->success = std::move(success);
    pending->fail = std::move(fail);
    const Doubler::Window& window = *Doubler::Panel;
    if (!window) {
        // Without a window the fail callback runs before Open returns.
        pending->Answer(false, Doubler::Action::Canceled);
        return;
    }
    window(
        context, [pending](Doubler::Action action) { pending->Answer(true, action); },
        [pending] { pending->Answer(false, Doubler::Action::Canceled); });
}

} // namespace

void Doubler::ShowDoubler(Context context, Callback success, Callback fail)
{
    auto answer = [](const Callback& callback) {
        if (callback && callback.IsOwnerAlive())
            callback();
    };
    Open(
        context,
        [success, fail, answer](Action action) {
            // Nobody left to pay the doubled reward: nothing is spent.
            if (!success || !success.IsOwnerAlive())
                return;
            // The doubling is settled in one write with a success callback that pays at once.
            PlayerData::SaveBatch step;
            // When the chosen Double item can no longer be spent, Settle returns false and the
            // caller gets fail instead of success.
            if (Settle(action))
                success();
            else
                answer(fail);
        },
        [fail, answer] { answer(fail); });
}

bool Doubler::Settle(Action action)
{
    if (action == Action::Canceled)
        return false;
    PlayerData::SaveBatch step;
    PlayerData& player = PlayerData::Data();
    // The item is taken before anything is recorded, so a failed use leaves the flag and the goal
    // untouched. An Ad doubling skips this check.
    if (action == Action::Item && !player.TryUseItem(ConsumableItemID::Double)) {
        engine::Log::Warning("[Doubler] The Double item could not be used; nothing is doubled");
        return false;
    }
    player.SetProgressFlag(ProgressFlag::UI_Modal_Double_Doubled);
    player.AddGoalValue(GoalType::Player_Rewards_Doubled, 1);
    return true;
}

bool Doubler::Answer::Spend()
{
    Shared& answer = *_shared;
    // A call made too early returns false without marking the answer settled, so a call after the
    // player has doubled can still settle it.
    if (answer.state != State::Doubled)
        return false;
    if (!answer.settled) {
        // A refused settlement counts too: if the item was missing, later calls return false
        // without trying again.
        answer.settled = true;
        answer.paid = Settle(answer.action);
    }
    return answer.paid;
}

Doubler::Answer Doubler::Ask(Context context)
{
    Answer answer;
    // The callbacks hold the shared state rather than this local Answer, so they can write to it
    // long after Ask has returned. Without a window the state is already Failed on return, and the
    // routine does not wait.
    Open(
        context,
        [shared = answer._shared](Action action) {
            shared->state = Answer::State::Doubled;
            shared->action = action;
        },
        [shared = answer._shared] { shared->state = Answer::State::Failed; });
    return answer;
}
