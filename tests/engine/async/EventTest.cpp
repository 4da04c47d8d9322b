/*
 * Checks who gets called when an Event fires while its handlers connect, disconnect or even
 * destroy it, and that a Connection ends its handler when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/Event.h"

using namespace Engine;

TEST(Event, CallsHandlersInConnectionOrderUntilTheirConnectionGoes) {
    Event<int> e;
    std::vector<int> got;
    Connection a = e.Connect([&](int v) { got.push_back(v); });
    {
        Connection b = e.Connect([&](int v) { got.push_back(v * 10); });
        e(1);
    }
    e(2);
    a.Disconnect();
    e(3);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
    EXPECT_TRUE(e.empty());
}

TEST(Event, DisconnectingDuringInvocationSkipsTheLaterHandler) {
    Event<> e;
    std::vector<int> got;
    // Declared ahead of the first handler, which captures it, and filled in before the event
    // fires.
    Connection second;
    Connection first = e.Connect([&] {
        got.push_back(1);
        second.Disconnect();
    });
    second = e.Connect([&] { got.push_back(2); });
    e();
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST(Event, HandlersConnectedDuringInvocationWaitForTheNextOne) {
    Event<> e;
    int late = 0;
    // Keeps the new connections alive; dropped at once, they would disconnect before the second
    // call.
    std::vector<Connection> extra;
    Connection c = e.Connect([&] { extra.push_back(e.Connect([&] { ++late; })); });
    e();
    EXPECT_EQ(late, 0);
    e();
    EXPECT_EQ(late, 1);
}

TEST(Event, DestroyingTheEventDuringInvocationAndOutlivingItAreSafe) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    Connection a = e->Connect([&] {
        ++calls;
        // The running call still reaches b, so two calls are counted.
        e.reset();
    });
    Connection b = e->Connect([&] { ++calls; });
    (*e)();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(a.connected());
    a.Disconnect();
}
