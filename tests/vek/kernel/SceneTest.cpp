/*
 * Tests Scene's object lists and hooks. add puts an object in both the update and render lists;
 * addUpdatable and addRenderable put it in one. update and render walk their lists in insertion
 * order, re-reading the length at each step. An object added mid-walk therefore runs in that walk,
 * and a removal shifts later entries under the index. A list does not free an object removed
 * during its own call until the call ends. render clears the frame buffer only when
 * clearColorIndex is set. Hooks default to doing nothing and may be replaced while they run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/RecordingFrameBuffer.hpp"
#include "vek/IRenderable.hpp"
#include "vek/IUpdatable.hpp"
#include "vek/Scene.hpp"

using testing::ElementsAre;

namespace {

// Has the members but no interface, as the framework's own list objects do.
struct Plain {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    void update(double) {
        log->push_back(name + ".update");
        // onUpdate is copied before the call, so a callback that reassigns onUpdate does not
        // destroy the function that is running.
        if (auto f = onUpdate) f();
    }
    void render(vek::display::FrameBuffer&) { log->push_back(name + ".render"); }
};

// Derives from both interfaces: kept as it is, and compared by the same identity.
struct Both : vek::IUpdatable, vek::IRenderable {
    explicit Both(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void update(double) override { log->push_back("both.update"); }
    void render(vek::display::FrameBuffer&) override { log->push_back("both.render"); }
};

struct SceneLists : testing::Test {
    std::vector<std::string> log;
    // A 4×2 buffer is small enough for dump to show every pixel.
    support::RecordingFrameBuffer fb{4, 2};
    vek::Scene scene;
    std::shared_ptr<Plain> make(const std::string& name) { return std::make_shared<Plain>(Plain{name, &log, {}}); }
};

}  // namespace

TEST_F(SceneLists, TheEntryPointDecidesWhichListsAnObjectJoins) {
    auto a = make("a"), u = make("u"), r = make("r");
    auto both = std::make_shared<Both>(&log);
    scene.add(a);
    scene.addUpdatable(u);
    scene.addRenderable(r);
    scene.add(both);
    scene.update(0.1);
    scene.render(fb);
    EXPECT_THAT(log, ElementsAre("a.update", "u.update", "both.update", "a.render", "r.render", "both.render"));

    // remove takes the first copy of a out of each list, so the remaining copy now runs after u
    // and after r.
    scene.add(a);  // twice: remove takes only the first
    scene.remove(a);
    scene.remove(both);
    scene.removeRenderable(u);  // not in that list: nothing
    log.clear();
    scene.update(0.1);
    scene.render(fb);
    EXPECT_THAT(log, ElementsAre("u.update", "a.update", "r.render", "a.render"));
}

TEST_F(SceneLists, TheWalkReReadsTheLength) {
    auto a = make("a"), b = make("b"), c = make("c"), late = make("late");
    a->onUpdate = [&] { scene.addUpdatable(late); };
    b->onUpdate = [&] { scene.removeUpdatable(a); };  // an earlier entry: the next one shifts under the index
    scene.addUpdatable(a);
    scene.addUpdatable(b);
    scene.addUpdatable(c);
    scene.update(0.1);
    // Trace: a adds late, giving [a,b,c,late]. b then removes a, giving [b,c,late]. The walk's
    // next index, 2, lands on late, so c is skipped in this pass.
    EXPECT_THAT(log, ElementsAre("a.update", "b.update", "late.update"));
}

TEST_F(SceneLists, AnObjectRemovingItselfStaysAliveForItsCall) {
    auto self = make("self");
    std::weak_ptr<Plain> watch = self;
    self->onUpdate = [&, raw = self.get()] {
        // The list's reference is gone, but the walk still holds one for the duration of the call,
        // so the object dies only after update returns.
        scene.removeUpdatable(watch.lock());
        EXPECT_FALSE(watch.expired());
        raw->name = "still here";
    };
    scene.addUpdatable(std::move(self));
    scene.update(0.1);
    EXPECT_TRUE(watch.expired());
    EXPECT_THAT(log, ElementsAre("self.update"));
}

TEST_F(SceneLists, ClearsOnlyWithAClearColour) {
    fb.setIndex(1, 1, 5);
    scene.render(fb);
    // With no clear colour, the earlier pixel survives and the untouched pixels stay at 0, shown
    // as dots.
    EXPECT_EQ(fb.dump(), "....\n.5..");
    scene.clearColorIndex = 2;
    scene.render(fb);
    EXPECT_EQ(fb.dump(), "2222\n2222");
}

TEST(SceneHooks, DefaultsDoNothingAndAHookMayReplaceItself) {
    vek::Scene scene;
    scene.init();
    scene.keyboardEvent(vek::input::KeyboardEvent::INPUT(u"x"));
    int calls = 0;
    scene.enter = [&] {
        ++calls;
        scene.enter = [&] { calls += 10; };  // safe only because callers run a copy
    };
    auto h = scene.enter;
    h();
    scene.enter();
    // The copy runs the original hook, which swaps scene.enter; the new hook then adds 10, giving
    // 1 + 10 = 11.
    EXPECT_EQ(calls, 11);
}
