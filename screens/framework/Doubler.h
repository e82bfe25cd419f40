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
    // Opens the window for `context`; calls exactly one of `success` and `fail` once it has closed.
    using Window = std::function<void(Context context, std::function<void()> success, std::function<void()> fail)>;

    // The installed window, or empty: the HUD's doubler panel sets it while it exists.
    static inline engine::RunLocal<Window> Panel;

    // Exactly one of the two callbacks runs, once, and only while its owner (if any) lives.
    static void ShowDoubler(Context context, Callback success, Callback fail);

    // The doubler's answer as a routine waits for it:
    //     Doubler::Answer answer = Doubler::Ask(context);
    //     co_await answer;
    //     if (answer.Doubled()) ...
    // The wait ends in the frame the window answers, or at once when it answered while being asked.
    class Answer {
    public:
        bool KeepWaiting() const { return *_state == State::Waiting; }
        // True once the player doubled; false while waiting and after a fail.
        bool Doubled() const { return *_state == State::Doubled; }

    private:
        friend class Doubler;
        enum class State { Waiting, Doubled, Failed };
        std::shared_ptr<State> _state = std::make_shared<State>(State::Waiting);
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
