/*
 * Pins the Emitter's dispatch rules with an int payload. Listeners run in the order they were
 * added, and one added twice runs twice. A listener added during an emit runs in that same emit. A
 * nested emit finishes before the outer one resumes. A listener that throws stops the emit, and
 * the exception propagates to the caller.
 */
#include "vek/events/Emitter.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Emitter = vek::events::Emitter<int>;

TEST(Emitter, CallsEveryListenerInOrderAndTwiceWhenAddedTwice) {
    Emitter em;
    std::vector<std::string> calls;
    auto a = [&](const int& e) { calls.push_back(std::string("a").append(std::to_string(e))); };
    em.listen(a);
    em.listen([&](const int& e) { calls.push_back(std::string("b").append(std::to_string(e))); });
    em.listen(a);
    em.emit(1);
    EXPECT_THAT(calls, testing::ElementsAre("a1", "b1", "a1"));
}

TEST(Emitter, AListenerAddedDuringAnEmitIsCalledInThatEmit) {
    Emitter em;
    std::vector<std::string> calls;
    bool added = false;
    em.listen([&](const int&) {
        calls.push_back("A");
        if (!added) {
            added = true;
            // Enough appends to reallocate the list under this running listener.
            for (int i = 0; i < 64; ++i) em.listen([](const int&) {});
            // C is added after the 64 no-op listeners, so the walk reaches it only if it re-reads
            // the list length instead of iterating a fixed snapshot.
            em.listen([&](const int&) { calls.push_back("C"); });
        }
    });
    em.listen([&](const int&) { calls.push_back("B"); });
    em.emit(0);
    EXPECT_THAT(calls, testing::ElementsAre("A", "B", "C"));
}

TEST(Emitter, ANestedEmitRunsToItsEndFirst) {
    Emitter em;
    std::vector<std::string> calls;
    em.listen([&](const int& e) {
        calls.push_back("1:" + std::to_string(e));
        // Only the outer call (e == 0) emits again, so recursion stops after one level. That is
        // why listener 2 sees 1 before 0.
        if (e == 0) em.emit(1);
    });
    em.listen([&](const int& e) { calls.push_back("2:" + std::to_string(e)); });
    em.emit(0);
    EXPECT_THAT(calls, testing::ElementsAre("1:0", "1:1", "2:1", "2:0"));
}

TEST(Emitter, AThrowingListenerEndsTheEmit) {
    Emitter em;
    int reached = 0;
    em.listen([](const int&) { throw std::runtime_error("x"); });
    em.listen([&](const int&) { ++reached; });
    EXPECT_THROW(em.emit(0), std::runtime_error);
    // The first listener throws before the second is called, so the counter stays 0.
    EXPECT_EQ(reached, 0);
}

}  // namespace
