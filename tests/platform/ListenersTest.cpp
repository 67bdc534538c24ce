#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plat/Listeners.hpp"

namespace {

TEST(Listeners, CallInAddOrderWithTheArguments) {
    plat::Listeners<int> l;
    std::string log;
    l.add([&](int v) { (log += 'a') += std::to_string(v); });
    const auto b = l.add([&](int v) { (log += 'b') += std::to_string(v); });
    l.add([&](int v) { (log += 'c') += std::to_string(v); });
    l.dispatch(1);
    EXPECT_TRUE(l.remove(b));
    EXPECT_FALSE(l.remove(b));
    l.dispatch(2);
    EXPECT_EQ(log, "a1b1c1a2c2");
}

TEST(Listeners, ChangesDuringADispatchFollowTheKitsRules) {
    plat::Listeners<> l;
    std::string log;
    plat::ListenerId self = 0, later = 0;
    self = l.add([&] {
        log += "S";
        l.remove(self);              // removing itself: the rest still run
        l.add([&] { log += "N"; });  // added now: only from the next dispatch
    });
    l.add([&] {
        log += "R";
        l.remove(later);  // removed before its turn: skipped
    });
    later = l.add([&] { log += "L"; });
    l.add([&] { log += "E"; });
    l.dispatch();
    log += "|";
    l.dispatch();
    EXPECT_EQ(log, "SRE|REN");
}

// A subscription removes its listener when dropped, once, and not at all after the list is gone.
TEST(Listeners, SubscriptionsRemoveTheirListenerWhenDropped) {
    std::string log;
    auto l = std::make_unique<plat::Listeners<>>();
    l->add([&] { log += "p"; });
    std::vector<plat::Subscription> held;
    {
        plat::Subscription s = l->subscribe([&] { log += "s"; });
        held.push_back(std::move(s));  // a moved-from subscription removes nothing
    }
    plat::Subscription dropped = l->subscribe([&] { log += "d"; });
    l->dispatch();
    dropped.reset();
    dropped.reset();
    l->dispatch();
    EXPECT_EQ(log, "psdps");
    EXPECT_EQ(l->size(), 2u);
    held.clear();
    EXPECT_EQ(l->size(), 1u);

    plat::Subscription late = l->subscribe([&] { log += "x"; });
    l.reset();  // the list goes first: dropping late must not touch it
}

}  // namespace
