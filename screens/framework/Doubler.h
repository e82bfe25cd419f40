#pragma once

#include "engine/core/Event.h"
#include "engine/core/RunLocal.h"
#include "foundation/EnumUtils.h"

#include <array>
#include <functional>
#include <memory>

// The static front of the reward doubler: a device screen asks whether the player doubles a reward
// it has just earned and waits for one of its two answers. The HUD's doubler panel installs the
// window for the run; until one is installed (or when the window goes without answering) the answer
// is fail at once, so a waiting screen always goes on. Callbacks are engine handlers, so one bound to
// a screen (Handler::Bound) never reaches a destroyed screen.
// The window only takes the player's choice: what the doubling costs (a Double item) and the records
// that count it are written in the step that pays the doubled reward, so that a game closed while
// the window or the caller still animates has spent nothing.
class Doubler {
public:
    enum class Context {
        NoContext = 0,
        Pixels_Earned = 100,
        Sleep_Speed = 200,
        Creature_TradeIn = 300,
        Idle_Love = 400,
    };
    enum class Action {
        Canceled = 0,
        Ad = 1,
        Item = 2,
    };

    using Callback = engine::Handler<>;
    // Opens the window for `context`; calls exactly one of `success` (with how the player doubled: Ad
    // or Item) and `fail` once it has closed. The window spends nothing itself.
    using Window = std::function<void(Context context, std::function<void(Action)> success, std::function<void()> fail)>;

    // The installed window, or empty: the HUD's doubler panel sets it while it exists.
    static inline engine::RunLocal<Window> Panel;

    // Exactly one of the two callbacks runs, once, and only while its owner (if any) lives. A doubling
    // is settled (see Settle) in one write with the success callback, which should pay at once.
    static void ShowDoubler(Context context, Callback success, Callback fail);

    // Spends what a doubling by `action` costs (one Double item for Item) and records it (the doubled
    // flag and the doubled-rewards goal), in the caller's save step. False, with nothing written, for
    // Canceled or when no Double item is left to spend.
    static bool Settle(Action action);

    // The doubler's answer as a routine waits for it:
    //     Doubler::Answer answer = Doubler::Ask(context);
    //     co_await answer;
    //     if (answer.Doubled()) { PlayerData::SaveBatch step; if (answer.Spend()) pay the double; }
    // The wait ends in the frame the window answers, or at once when it answered while being asked.
    // Copies share one answer.
    class Answer {
    public:
        bool KeepWaiting() const { return _shared->state == State::Waiting; }
        // True once the player chose to double; false while waiting and after a fail.
        bool Doubled() const { return _shared->state == State::Doubled; }
        // Ad or Item once doubled; Canceled otherwise.
        Action DoubledBy() const { return _shared->action; }
        // Settles the doubling in the caller's pay step (open a SaveBatch around it and the pay):
        // true when the doubled reward is to be paid. Only the first call settles; later calls
        // answer as it did.
        bool Spend();

    private:
        friend class Doubler;
        enum class State { Waiting, Doubled, Failed };
        struct Shared {
            State state = State::Waiting;
            Action action = Action::Canceled;
            bool settled = false;
            bool paid = false;
        };
        std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    };
    // ShowDoubler with the answer kept for a waiting routine.
    static Answer Ask(Context context);
};

constexpr auto EnumEntries(Doubler::Context)
{
    using enum Doubler::Context;
    return std::to_array<EnumEntry<Doubler::Context>>({
        { NoContext, "NoContext" },
        { Pixels_Earned, "Pixels_Earned" },
        { Sleep_Speed, "Sleep_Speed" },
        { Creature_TradeIn, "Creature_TradeIn" },
        { Idle_Love, "Idle_Love" },
    });
}

constexpr auto EnumEntries(Doubler::Action)
{
    using enum Doubler::Action;
    return std::to_array<EnumEntry<Doubler::Action>>({
        { Canceled, "Canceled" },
        { Ad, "Ad" },
        { Item, "Item" },
    });
}
