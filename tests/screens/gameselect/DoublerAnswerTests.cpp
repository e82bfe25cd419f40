/*
 * Checks that a ShowDoubler request ends in one success or one fail, however the window behind
 * Doubler::Panel behaves, and that an answer for a destroyed owner goes nowhere. Each test puts
 * its own window into the shared Panel slot, sends a request and counts the handlers that run. The
 * slot has to be set before the request, and the fixture empties it after the test.
 */
#include "tests/screens/minigames/GameSceneTest.h"

#include "screens/framework/Doubler.h"

#include <functional>

namespace {

class DoublerAnswerTest : public GameSceneTest {
protected:
    // The slot outlives the test body while the installed windows capture its locals by reference,
    // so it is emptied before the base class tears down.
    void TearDown() override
    {
        *Doubler::Panel = nullptr;
        GameSceneTest::TearDown();
    }
};

} // namespace

TEST_F(DoublerAnswerTest, EveryRequestGetsExactlyOneAnswer)
{
    using Window = std::function<void(std::function<void()>, std::function<void()>)>;
    struct AnswerCase {
        const char* name;
        bool panel;
        Window window;
        int successes;
        int failures;
    };
    // Only the last case fills this; in the others it stays empty and the check at the loop's end
    // is skipped.
    std::function<void()> kept;
    const AnswerCase cases[] = {
        { "no panel", false, {}, 0, 1 },
        { "success", true, [](auto success, auto) { success(); }, 1, 0 },
        { "fail", true, [](auto, auto fail) { fail(); }, 0, 1 },
        { "success, then fail", true,
            [](auto success, auto fail) {
                success();
                fail();
            },
            1, 0 },
        { "success twice", true,
            [](auto success, auto) {
                success();
                success();
            },
            1, 0 },
        { "a window that lets go without answering", true, [](auto, auto) {}, 0, 1 },
        { "a window that keeps one callback and drops it later", true, [&kept](auto success, auto) { kept = success; }, 0, 0 },
    };
    for (const AnswerCase& answer : cases) {
        SCOPED_TRACE(answer.name);
        int successes = 0;
        int failures = 0;
        *Doubler::Panel = nullptr;
        if (answer.panel)
            *Doubler::Panel = [&answer](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()> fail) {
                // Both callbacks are released once the panel returns unless the window kept one,
                // which is how a silent window ends in a fail.
                answer.window([success] { success(Doubler::Action::Ad); }, std::move(fail));
            };
        Doubler::ShowDoubler(
            Doubler::Context::Pixels_Earned, engine::Handler<>([&] { ++successes; }), engine::Handler<>([&] { ++failures; }));
        EXPECT_EQ(successes, answer.successes);
        EXPECT_EQ(failures, answer.failures);
        if (kept) {
            // Letting go of the kept callback answers fail at that moment.
            kept = nullptr;
            EXPECT_EQ(successes, 0);
            EXPECT_EQ(failures, 1);
        }
    }
}

TEST_F(DoublerAnswerTest, AnAnswerNeverReachesADestroyedOwner)
{
    std::function<void()> later;
    *Doubler::Panel = [&later](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()>) {
        later = [success] { success(Doubler::Action::Ad); };
    };
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    auto& component = owner.AddComponent<engine::ui::CanvasGroup>();
    int answers = 0;
    Doubler::ShowDoubler(Doubler::Context::Creature_TradeIn, engine::Handler<>::Bound(component, [&] { ++answers; }),
        engine::Handler<>::Bound(component, [&] { ++answers; }));
    engine::Destroy(owner);
    Frame();
    later();
    // Neither the late call nor the release of the callback may reach a handler bound to the
    // destroyed component.
    later = nullptr;
    EXPECT_EQ(answers, 0);
}
