/*
 * Checks two ways of pointing at things that may go away: Ref, which reads null once its object is
 * destroyed, and Event, whose handlers can be bound to an object's life. The Event tests join
 * handlers, raise, and compare who was called and in what order, including handlers that join
 * others, throw or have lost their object.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Listener : Component {
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

// Shared by the whole process, so a test sets it to 0 before it counts.
int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }

} // namespace

class RefAndEventTest : public RuntimeTest { };

TEST_F(RefAndEventTest, RefsReadNullAfterDestroyAndNeverMatchAReusedSlot)
{
    GameObject& first = GameObject::Create("first");
    Ref<GameObject> ref(first);
    // Copied now, because the object cannot be asked for its id once it is destroyed.
    ObjectId oldId = first.Id();
    DestroyImmediate(first);
    EXPECT_FALSE(ref);
    GameObject& second = GameObject::Create("second");
    EXPECT_EQ(second.Id().index, oldId.index); // the slot is reused...
    EXPECT_FALSE(ref);                          // ...with a new generation
    EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
}

TEST_F(RefAndEventTest, HandlersRaiseInJoinOrderOnASnapshot)
{
    Event<int> event;
    std::vector<std::string> calls;
    Handler<int> late([&](int) { calls.push_back("late"); });
    Handler<int> first([&](int) {
        calls.push_back("first");
        event.Join(late); // joins for the next raise only
    });
    event.Join(first);
    event.Join([&](int) { calls.push_back("second"); });
    event.Raise(1);
    // "late" joined during this raise, but the raise walks the handlers as they stood when it
    // began.
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "second" }));
    calls.clear();
    // A handler made from a lambda can leave through the same Handler object that joined.
    event.Leave(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string> { "second", "late" }));
}

TEST_F(RefAndEventTest, LeaveRemovesTheMostRecentEqualHandler)
{
    GameObject& object = GameObject::Create("listener");
    auto& listener = object.AddComponent<Listener>();
    Event<int> event;
    event.Join(Handler<int>(&listener, &Listener::Hear));
    event.Join(FreeHandler);
    event.Join(Handler<int>(&listener, &Listener::Hear));
    event.Leave(Handler<int>(&listener, &Listener::Hear)); // a new handler equal to the joined ones
    // Hear was joined twice with FreeHandler between. One Leave takes out one of the two, so the
    // raise below reaches Hear once and FreeHandler once.
    EXPECT_EQ(event.ListenerCount(), 2);
    freeCalls = 0;
    event.Raise(7);
    EXPECT_EQ(listener.heard, (std::vector<int> { 7 }));
    EXPECT_EQ(freeCalls, 1);
    event.Leave(Handler<int>([](int) { })); // an unrelated lambda leaves nothing
    EXPECT_EQ(event.ListenerCount(), 2);
}

TEST_F(RefAndEventTest, HandlersBoundToADestroyedObjectAreDropped)
{
    GameObject& object = GameObject::Create("listener");
    auto& listener = object.AddComponent<Listener>();
    Event<int> event;
    int lambdaCalls = 0;
    event.Join(Handler<int>(&listener, &Listener::Hear));
    // The lambda never touches the listener; Bound alone ties it to the listener's life, so it is
    // dropped like the member handler above.
    event.Join(Handler<int>::Bound(listener, [&](int) { ++lambdaCalls; }));
    DestroyImmediate(object);
    event.Raise(1);
    EXPECT_EQ(lambdaCalls, 0);
    // Asked after the raise, which has passed over both dead handlers.
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(RefAndEventTest, AThrowingHandlerEndsThatRaiseAndIsLogged)
{
    Event<> event;
    std::vector<std::string> calls;
    event.Join([&] { calls.push_back("before"); });
    event.Join([&] {
        calls.push_back("thrower");
        throw std::runtime_error("bad handler");
    });
    event.Join([&] { calls.push_back("after"); });
    LogCapture log;
    // The exception is caught and logged inside Raise, so the raiser goes on, but handlers behind
    // the thrower are not called.
    EXPECT_NO_THROW(event.Raise());
    EXPECT_EQ(calls, (std::vector<std::string> { "before", "thrower" }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad handler"));
    // The thrower stays joined: the next raise stops at it again.
    calls.clear();
    EXPECT_NO_THROW(event.Raise());
    EXPECT_EQ(calls, (std::vector<std::string> { "before", "thrower" }));
}
