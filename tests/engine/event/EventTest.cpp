/*
 * Exercises an event that keeps a list of handlers and calls them with typed arguments. Handlers
 * may be object methods, free functions or lambdas, and they are removed by the same object and
 * method, by function address, or by the id that Subscribe returned. Most handlers append a line
 * to one shared call list, which the fixture empties before each test, so comparing that list
 * checks both who was called and in what order. The later tests change the event from inside a
 * running raise: such a raise works through the handlers it started with, and changes count from
 * the next one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace {

// Global because the free functions below have no object or capture through which they could reach
// a test's own list.
std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    // Needed only by LeaveDuringRaise, which dereferences it without a check; listeners that use
    // the other methods may leave it null.
    engine::Event<int>* event = nullptr;

    void OnValue(int value) { g_calls.push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { g_calls.push_back(name + " other:" + std::to_string(value)); }
    void OnConst(int value) const { g_calls.push_back(name + " const:" + std::to_string(value)); }
    // Writes its line before leaving, so the list shows that the call took place. Removal needs
    // the same object and method pair that was subscribed.
    void LeaveDuringRaise(int value) {
        g_calls.push_back(name + " leaving:" + std::to_string(value));
        event->Unsubscribe(this, &Listener::LeaveDuringRaise);
    }
};

struct Base {
    std::string name;
    void OnBase(int value) { g_calls.push_back(name + " base:" + std::to_string(value)); }
};

struct Derived : Base {};

void StaticHandler(int value) {
    g_calls.push_back("static:" + std::to_string(value));
}

// Same signature as StaticHandler, so only the address tells the two apart when one is
// unsubscribed.
void OtherStaticHandler(int value) {
    g_calls.push_back("other static:" + std::to_string(value));
}

class EngineEvent : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    using Calls = std::vector<std::string>;
};

}  // namespace

TEST_F(EngineEvent, RaiseCallsHandlersInSubscriptionOrder) {
    engine::Event<int> event;
    event.Raise(1);  // nobody listens: nothing happens
    Listener a{"a"};
    Listener b{"b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&StaticHandler);
    event.Subscribe(&a, &Listener::OnConst);
    EXPECT_EQ(event.Count(), 4u);
    event.Raise(7);
    EXPECT_EQ(g_calls, (Calls{"a:7", "b:7", "static:7", "a const:7"}));
    event.Clear();
    EXPECT_EQ(event.Count(), 0u);
    event.Raise(8);
    // Still the four entries of the first raise, so raising the cleared event reached nobody.
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(EngineEvent, DuplicatesAreCalledOncePerSubscriptionAndUnsubscribeRemovesTheMostRecent) {
    engine::Event<int> event;
    Listener x{"x"};
    Listener y{"y"};
    event.Subscribe(&x, &Listener::OnValue);
    event.Subscribe(&y, &Listener::OnValue);
    event.Subscribe(&x, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(g_calls, (Calls{"x:1", "y:1", "x:1"}));

    g_calls.clear();
    // The list is x, y, x. Searching from the end removes the third entry; removing the first
    // would leave y before x and fail the order check below.
    EXPECT_TRUE(event.Unsubscribe(&x, &Listener::OnValue));
    event.Raise(2);
    EXPECT_EQ(g_calls, (Calls{"x:2", "y:2"}));  // the later x went, the earlier stays before y

    EXPECT_TRUE(event.Unsubscribe(&x, &Listener::OnValue));
    // Both subscriptions of x are used up, so nothing matches and the result is false, with y left
    // as the only handler.
    EXPECT_FALSE(event.Unsubscribe(&x, &Listener::OnValue));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EngineEvent, HandlersCompareByObjectAndMethod) {
    engine::Event<int> event;
    Listener a{"a"};
    Listener b{"b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&StaticHandler);
    event.Subscribe(&OtherStaticHandler);

    EXPECT_FALSE(event.Unsubscribe(&b, &Listener::OnOther));   // right method, wrong object
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnConst));   // right object, wrong method
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Unsubscribe(&StaticHandler));
    event.Raise(3);
    EXPECT_EQ(g_calls, (Calls{"a other:3", "b:3", "other static:3"}));

    // A method inherited from a base class, subscribed through the derived object.
    Derived d;
    d.name = "d";
    // The method belongs to Base, so &Derived::OnBase and &Base::OnBase are the same member
    // pointer. That is why the removal below may name it through Base.
    event.Subscribe(&d, &Derived::OnBase);
    g_calls.clear();
    event.Raise(4);
    // Three earlier handlers are still subscribed and run first, so only the last entry belongs to
    // the derived object.
    EXPECT_EQ(g_calls.back(), "d base:4");
    EXPECT_TRUE(event.Unsubscribe(&d, &Base::OnBase));
}

TEST_F(EngineEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    engine::Event<int> event;
    Listener late{"late"};
    Listener victim{"victim"};
    Listener self{"self", &event};
    int lambdaCalls = 0;
    // The first handler adds a listener and removes one that comes after it.
    const int id = event.Subscribe([&](int) {
        ++lambdaCalls;
        // Limits the changes to the first raise; without it the second raise would subscribe late
        // once more and the final count would be 3.
        if (lambdaCalls == 1) {
            event.Subscribe(&late, &Listener::OnValue);
            event.Unsubscribe(&victim, &Listener::OnValue);
        }
    });
    EXPECT_GT(id, 0);
    event.Subscribe(&self, &Listener::LeaveDuringRaise);
    event.Subscribe(&victim, &Listener::OnValue);

    event.Raise(1);
    // The removed victim and the self-removing handler were in the snapshot, so they still run; the
    // newcomer waits for the next raise.
    EXPECT_EQ(g_calls, (Calls{"self leaving:1", "victim:1"}));

    g_calls.clear();
    event.Raise(2);
    EXPECT_EQ(g_calls, (Calls{"late:2"}));
    EXPECT_EQ(lambdaCalls, 2);
    // What remains is the lambda and late; self and victim are gone.
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EngineEvent, ClearDuringARaiseFinishesTheSnapshot) {
    engine::Event<int> event;
    Listener a{"a"};
    // The handler removes every subscription, its own included, while it is still running.
    event.Subscribe([&](int) { event.Clear(); });
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(5);
    EXPECT_EQ(g_calls, (Calls{"a:5"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EngineEvent, NestedRaisesKeepTheirOwnSnapshots) {
    engine::Event<int> event;
    // Enough handlers that every depth needs its own buffer, and an inner raise that subscribes more.
    std::vector<Listener> listeners(6);
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i].name = "h" + std::to_string(i);
    }
    event.Subscribe(&listeners[0], &Listener::OnValue);
    event.Subscribe([&](int depth) {
        // Stops the recursion, so Raise(0) leads to five nested raises with the values 0 to 4.
        // Value 2 occurs once, hence h5 is subscribed a single time.
        if (depth < 4) {
            if (depth == 2) {
                event.Subscribe(&listeners[5], &Listener::OnValue);
            }
            event.Raise(depth + 1);
        }
    });
    for (size_t i = 1; i < 5; ++i) {
        event.Subscribe(&listeners[i], &Listener::OnValue);
    }
    event.Raise(0);

    Calls expected;
    // Each level calls h0, recurses, then h1..h4 after the inner levels returned; h5 joined during
    // level 2, so only raises that started after that (levels 3 and 4) see it.
    for (int depth = 0; depth <= 4; ++depth) {
        expected.push_back("h0:" + std::to_string(depth));
    }
    for (int depth = 4; depth >= 0; --depth) {
        for (int i = 1; i < 5; ++i) {
            expected.push_back("h" + std::to_string(i) + ":" + std::to_string(depth));
        }
        if (depth >= 3) {
            expected.push_back("h5:" + std::to_string(depth));
        }
    }
    // 27 entries in all: h0 five times, h1 to h4 five times each, and h5 twice.
    EXPECT_EQ(g_calls, expected);
}

TEST_F(EngineEvent, AThrowingHandlerStopsTheRaiseAndLeavesTheEventUsable) {
    engine::Event<int> event;
    Listener a{"a"};
    Listener b{"b"};
    // Captured by reference, so the same subscribed handler can throw in the first raise and pass
    // in the second.
    bool fail = true;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe([&](int) {
        if (fail) {
            throw std::runtime_error("handler failed");
        }
    });
    event.Subscribe(&b, &Listener::OnValue);
    // The exception travels out of Raise to the caller, and b, which comes after the throwing
    // handler, is not reached.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(g_calls, (Calls{"a:1"}));

    fail = false;
    g_calls.clear();
    // All three subscriptions survived the exception, and b gets its turn now.
    event.Raise(2);
    EXPECT_EQ(g_calls, (Calls{"a:2", "b:2"}));
}

TEST_F(EngineEvent, FreeHandlersUnsubscribeByIdOrAddress) {
    engine::Event<const std::string&, int> event;
    std::vector<std::string> seen;
    const int capturing =
        event.Subscribe([&](const std::string& text, int n) { seen.push_back(text + "#" + std::to_string(n)); });
    // Without a captured list this handler writes to the global one. Its id is kept because the
    // test holds no other name by which to remove it.
    const int captureless = event.Subscribe([](const std::string&, int) { g_calls.push_back("plain"); });
    EXPECT_NE(capturing, captureless);
    event.Raise("go", 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"go#2"}));
    EXPECT_EQ(g_calls, (Calls{"plain"}));

    EXPECT_TRUE(event.Unsubscribe(capturing));
    // An id is spent after its first use; a second removal reports false instead of hitting
    // another handler.
    EXPECT_FALSE(event.Unsubscribe(capturing));
    EXPECT_TRUE(event.Unsubscribe(captureless));
    event.Raise("again", 3);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(event.Count(), 0u);

    // Ids also remove member subscriptions, and a handler may remove itself by id mid-raise.
    engine::Event<int> other;
    Listener a{"a"};
    const int memberId = other.Subscribe(&a, &Listener::OnValue);
    // Declared before the lambda and captured by reference, because the id is known only once
    // Subscribe has returned. A copy would still hold 0 when the handler runs.
    int selfId = 0;
    int selfCalls = 0;
    selfId = other.Subscribe([&](int) {
        ++selfCalls;
        other.Unsubscribe(selfId);
    });
    other.Raise(1);
    other.Raise(2);
    // The handler removed itself in the first raise, so the second one no longer calls it.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_TRUE(other.Unsubscribe(memberId));
    EXPECT_EQ(other.Count(), 0u);
}

TEST_F(EngineEvent, ZeroArgumentEvents) {
    engine::Event<> event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 2);
}
