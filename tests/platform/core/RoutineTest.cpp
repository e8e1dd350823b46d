// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Probe.h"
#include "platform/core/Routine.h"

using namespace testing_support;

namespace {

// What a routine waits for in these tests: completed by a timed call, by the test or by a thread.
struct FakeOperation {
    // Atomic because one test sets it from another thread while the engine reads it on the main
    // one.
    std::atomic<bool> done{false};
    bool isDone() const { return done; }
};

class Waiter : public Component {
public:
    static constexpr const char* kClassName = "Waiter";
    // Must be set before a routine runs, since note uses it without a null check.
    static inline std::vector<std::string>* journal = nullptr;
    static void bind(ClassBinder<Waiter>& b) { b.op("Complete", &Waiter::Complete); }

    // The witness lives in the routine's frame: it expires when the frame is destroyed.
    Routine waitThenPause(std::shared_ptr<FakeOperation> operation, std::shared_ptr<int> witness) {
        (void)witness;
        note("began");
        // The shared pointer is a parameter and so lives in the routine's frame, which keeps the
        // operation alive for as long as the routine waits on it.
        co_await Routine::until(*operation);
        note("resumed@" + std::to_string(engine().clock().time()) +
             (std::this_thread::get_id() == mainThread ? " main" : " other"));
        co_await Routine::seconds(0.5);
        note("paused@" + std::to_string(engine().clock().time()));
    }

    // Only sets the flag; resuming is left to the engine's frame loop.
    void Complete() { pending->done = true; }

    void note(const std::string& what) { journal->push_back(object().name() + "." + what); }

    std::shared_ptr<FakeOperation> pending = std::make_shared<FakeOperation>();
    // Taken when the component is made, which happens on the test's own thread during boot.
    std::thread::id mainThread = std::this_thread::get_id();
};

// A sits below Parent so that it can also become inactive through its parent; B is a second,
// independent waiter.
constexpr const char* kScene = R"({"objects": [
    {"name": "Parent", "children": [{"name": "A", "components": [{"class": "Waiter"}]}]},
    {"name": "B", "components": [{"class": "Waiter"}]}]})";

struct RoutineTest : ::testing::Test {
    EngineFixture f;
    Engine* e = nullptr;
    std::shared_ptr<int> witness = std::make_shared<int>(0);

    void SetUp() override {
        f.registry.add<Waiter>();
        Waiter::journal = &f.journal;
        f.scenes.addScene("S", kScene);
        f.scenes.addScene("Other", R"({"objects": [{"name": "C"}]})");
        e = &f.make();
        ASSERT_TRUE(e->boot({}, "S"));
    }
    void TearDown() override { Waiter::journal = nullptr; }

    // Only for active objects: find does not see the others, and the result is dereferenced
    // unchecked.
    Waiter& waiter(const std::string& name) const { return *e->find(name)->get<Waiter>(); }
    // Starts A's routine on its own pending operation; the test keeps only a weak view of the frame.
    std::weak_ptr<int> startOnA() {
        Waiter& a = waiter("A");
        e->startRoutine(a, a.waitThenPause(a.pending, witness));
        std::weak_ptr<int> frame = witness;
        // Drops the test's own share, so from here the frame alone keeps the witness alive. A
        // further call needs a new witness first.
        witness.reset();
        return frame;
    }
    void seconds(double s) {
        // One step is 1/60 of a second, and adding 0.5 rounds to the nearest whole number of
        // frames: 0.5 s gives 30 steps.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) e->step();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesInTheFrameThatCompletesIt) {
    startOnA();
    EXPECT_EQ(f.journal, std::vector<std::string>{"A.began"});
    waiter("A").invoke("Complete", 1.0);
    seconds(1.0);  // frames 0 .. 59: the call is due in frame 60
    EXPECT_EQ(f.journal, std::vector<std::string>{"A.began"});
    // These 60 steps cover frames 60 to 119: the wait ends in frame 60, and the half-second pause
    // takes 30 more, ending in frame 90 at 1.5 s.
    seconds(1.0);
    // Resumed after the timed call of frame 60, with the clock at that frame's time.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"A.began", "A.resumed@1.000000 main", "A.paused@1.500000"}));
}

TEST_F(RoutineTest, EachRoutineWaitsForItsOwnOperation) {
    Waiter& a = waiter("A");
    Waiter& b = waiter("B");
    e->startRoutine(a, a.waitThenPause(a.pending, witness));
    e->startRoutine(b, b.waitThenPause(b.pending, witness));
    // Drops the two "began" notes so that only what the step causes is compared.
    f.journal.clear();
    b.pending->done = true;
    e->step();
    // The time is 0 because boot runs no frame, so this step is the first one.
    EXPECT_EQ(f.journal, std::vector<std::string>{"B.resumed@0.000000 main"});
}

TEST_F(RoutineTest, CompletionOnAnotherThreadResumesOnTheMainThreadAtTheNextFrame) {
    startOnA();
    auto operation = waiter("A").pending;
    // The thread gets its own share of the operation and never touches the component.
    std::thread store([operation] { operation->done = true; });
    // Joined before the check, so the flag is certainly set while the routine has still not moved.
    store.join();
    EXPECT_EQ(f.journal, std::vector<std::string>{"A.began"}) << "nothing runs off the frame loop";
    e->step();
    EXPECT_EQ(f.journal.back(), "A.resumed@0.000000 main");
}

TEST_F(RoutineTest, EndsWithoutAFurtherStepWhenItsObjectGoesWhileItWaits) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> end;
        std::function<void(Engine&)> comeBack;  // what might wrongly revive it
    };
    // Each case ends the wait in one way and then, where possible, brings the object or scene
    // back, because a routine that has ended must not go on when its object returns.
    const std::vector<Case> cases = {
        {"its object deactivated", [](Engine& en) { en.find("A")->setActive(false); },
         [](Engine& en) {
             // An inactive object is invisible to find, so it is looked up in the full list.
             for (auto* o : en.objects())
                 if (o->name() == "A") o->setActive(true);
         }},
        {"its parent deactivated", [](Engine& en) { en.find("Parent")->setActive(false); },
         [](Engine& en) {
             for (auto* o : en.objects())
                 if (o->name() == "Parent") o->setActive(true);
         }},
        {"its object deactivated and activated between two frames",
         [](Engine& en) {
             // Off and on again with no step in between: the routine must end at the deactivation,
             // even though no frame ever sees the object inactive.
             en.find("A")->setActive(false);
             for (auto* o : en.objects())
                 if (o->name() == "A") o->setActive(true);
         },
         [](Engine&) {}},
        {"its object destroyed", [](Engine& en) { en.destroy(*en.find("A")); }, [](Engine&) {}},
        {"another scene loaded", [](Engine& en) { en.loadScene("Other"); }, [](Engine& en) { en.loadScene("S"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.journal.clear();
        // The previous round gave its witness away, so each case needs a new one.
        witness = std::make_shared<int>(0);
        ASSERT_TRUE(e->boot({}, "S"));
        // Held separately because the case may destroy the component that owns it, and the flag is
        // still to be set afterwards.
        auto operation = waiter("A").pending;
        const std::weak_ptr<int> frame = startOnA();
        e->step();
        c.end(*e);
        e->step();
        // Set only after the routine should have ended; one that was merely paused would now
        // resume and add to the journal.
        operation->done = true;
        c.comeBack(*e);
        // Long enough for a wrongly revived routine to resume and also finish its half-second
        // pause.
        seconds(1);
        EXPECT_EQ(f.journal, std::vector<std::string>{"A.began"});
        EXPECT_TRUE(frame.expired()) << "the routine's frame is released";
    }
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    e->find("Parent")->setActive(false);
    Waiter* a = nullptr;
    for (auto* o : e->objects())
        if (o->name() == "A") a = o->get<Waiter>();
    ASSERT_NE(a, nullptr);
    // The routine object is made before startRoutine can refuse it. The empty journal shows that
    // making it runs none of its body, and the expired witness that the refused frame is released
    // at once.
    e->startRoutine(*a, a->waitThenPause(a->pending, witness));
    std::weak_ptr<int> frame = witness;
    witness.reset();
    EXPECT_TRUE(f.journal.empty());
    EXPECT_TRUE(frame.expired());
    // The refusal is reported as an error in the log and not thrown.
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0], "Waiter cannot start a routine on the inactive object 'A'");
}

}  // namespace
