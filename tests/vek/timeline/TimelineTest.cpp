/*
 * Google Test cases fix how vek::timeline::Timeline runs callbacks against a running total of
 * time. A fixture holds one Timeline and a list of names appended by callbacks that record()
 * builds, so each test checks which callbacks ran and in what order. Cases cover one-shot and
 * repeating events, the lateness passed to callbacks, cancellation, events added or cancelled from
 * inside a callback, immediate every() calls and exceptions thrown by a callback.
 */
#include "vek/timeline/Timeline.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using vek::timeline::Timeline;

namespace {

class TimelineTest : public testing::Test {
protected:
    // The callback captures this, so it must not outlive the fixture.
    Timeline::Callback record(std::string name) {
        return [this, name](double) { fired.push_back(name); };
    }
    Timeline tl;
    std::vector<std::string> fired;
};

TEST_F(TimelineTest, AfterFiresOnTheFirstUpdateThatBeginsAtItsTime) {
    int updates = 0, firedAt = 0;
    double lateness = -1;
    tl.after(1.0, [&](double late) {
        firedAt = updates;
        lateness = late;
    });
    // Binary-exact steps: 1/64 s.
    while (firedAt == 0 && updates < 200) {
        ++updates;
        tl.update(1.0 / 64);
    }
    // Due times are checked against the total before the step is added: update 65 begins at 64/64
    // = 1.0, exactly due, so lateness is 0 and the total then becomes 65/64.
    EXPECT_EQ(firedAt, 65);
    EXPECT_EQ(lateness, 0);
    EXPECT_TRUE(tl.events.empty());
    EXPECT_EQ(tl.totalTime, 65.0 / 64);
}

TEST_F(TimelineTest, AfterZeroFiresOnTheNextUpdateNotAtOnce) {
    tl.after(0, record("a"));
    // Adding never runs the callback, even with a delay of 0.
    EXPECT_TRUE(fired.empty());
    tl.update(0.5);
    EXPECT_THAT(fired, testing::ElementsAre("a"));
}

TEST_F(TimelineTest, RepeatsKeepTheirCadenceAndLateness) {
    std::vector<double> late;
    auto e = tl.add(0.5, 3, [&](double l) { late.push_back(l); });
    for (int i = 0; i < 8; ++i) tl.update(0.375);  // updates begin at 0, .375, .75, 1.125, 1.5, 1.875, ...
    // due at .5, 1.0, 1.5: fired at .75, 1.125, 1.5
    EXPECT_THAT(late, testing::ElementsAre(0.25, 0.125, 0.0));
    // Each repeat is due one interval after the previous due time, not after it fired, so lateness
    // falls from 0.25 to 0; after the third firing repeats is 0 and the event is removed.
    EXPECT_EQ(e->repeats, 0);
    EXPECT_TRUE(tl.events.empty());
}

TEST_F(TimelineTest, RepeatsOfZeroAndOneFireOnceAndNegativeFiresUntilCancelled) {
    tl.add(0, 0, record("zero"));
    tl.add(0, 1, record("one"));
    auto forever = tl.add(0, -1, record("n"));
    for (int i = 0; i < 4; ++i) tl.update(1);
    // Counts 0 and 1 both fire once; -1 fires on each of the four updates, in the order events
    // were added.
    EXPECT_THAT(fired, testing::ElementsAre("zero", "one", "n", "n", "n", "n"));
    tl.cancel(forever);
    tl.update(1);
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(TimelineTest, EventsDueTogetherFireInOrderEvenWhenTheFirstFinishes) {
    tl.after(0.5, record("first"));
    tl.every(0.5, record("second"));
    tl.update(0.5);
    // The first update begins at 0, before the due time; the second begins at 0.5 and fires both,
    // and removing the finished one-shot does not skip the repeating one.
    tl.update(0.5);
    EXPECT_THAT(fired, testing::ElementsAre("first", "second"));
    ASSERT_EQ(tl.events.size(), 1u);
}

TEST_F(TimelineTest, CallbacksThatCancelOrAddDuringThePass) {
    Timeline::EventPtr early, late;
    early = tl.after(0, record("early"));
    tl.after(0, [&](double) {
        fired.push_back("canceller");
        tl.cancel(early);                  // before it: the next one must not be skipped
        tl.cancel(late);                   // after it: must not fire
        tl.after(0, record("added now"));  // interval 0: same pass
        tl.after(1, record("added later"));
    });
    late = tl.after(0, record("late"));
    tl.after(0, record("next"));
    tl.update(0.25);
    // Cancelling an event that already fired earlier in the list must not skip next, a cancelled
    // later event never fires, and one added with delay 0 runs later in the same pass.
    EXPECT_THAT(fired, testing::ElementsAre("early", "canceller", "next", "added now"));
    ASSERT_EQ(tl.events.size(), 1u);
    tl.update(1);
    tl.update(1);
    EXPECT_EQ(fired.back(), "added later");
}

TEST_F(TimelineTest, EveryImmediateCallsAtOnceAndStaysEndless) {
    std::vector<double> calls;
    auto e = tl.every(
        0.5, [&](double l) { calls.push_back(l); }, -1, true);
    // The immediate call passes lateness 0 and counts as one repeat, so -1 becomes -2, still
    // negative and endless.
    EXPECT_THAT(calls, testing::ElementsAre(0.0));
    EXPECT_EQ(e->repeats, -2);
    for (int i = 0; i < 5; ++i) tl.update(0.25);  // begins at 0 .. 1.0: fires at .5 and 1.0
    EXPECT_EQ(calls.size(), 3u);
    // 1 repeat, immediate: one now and one more
    int n = 0;
    tl.every(
        0.25, [&](double) { ++n; }, 1, true);
    for (int i = 0; i < 4; ++i) tl.update(0.25);
    EXPECT_EQ(n, 2);
}

TEST_F(TimelineTest, CancelOfAFinishedEventDoesNothing) {
    auto done = tl.after(0, record("done"));
    auto other = tl.after(5, record("other"));
    tl.update(1);
    tl.cancel(done);
    EXPECT_THAT(tl.events, testing::ElementsAre(other));
}

TEST_F(TimelineTest, AThrowingCallbackEndsThePassWithoutAdvancingTime) {
    tl.after(0, [](double) { throw std::runtime_error("boom"); });
    tl.after(0, record("after"));
    EXPECT_THROW(tl.update(1), std::runtime_error);
    EXPECT_TRUE(fired.empty());
    // The exception leaves update before the step is added, and the second callback never runs.
    EXPECT_EQ(tl.totalTime, 0);
}

}  // namespace
