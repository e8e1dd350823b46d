// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Probe.h"

using namespace testing_support;

namespace {

// Checks when timed calls on components run, repeat, end or are refused, as the engine is stepped
// at 60 frames a second. The fixture boots a scene with two probes; the tests schedule calls
// through them, step the engine and read a journal in which each Ping leaves its object's name and
// the time it saw, so one list shows both order and clock. The last test drives a separate
// Scheduler through callbacks, to pin down what a single pass does with calls added while it runs.
constexpr const char* kTwoProbes = R"({"objects": [
    {"name": "A", "components": [{"class": "Probe"}]},
    {"name": "B", "components": [{"class": "Probe"}]}]})";

struct SchedulerTest : ::testing::Test {
    EngineFixture f;
    // A pointer, since the engine is only made in SetUp, after the scenes have been added.
    Engine* e = nullptr;
    void SetUp() override {
        f.scenes.addScene("S", kTwoProbes);
        f.scenes.addScene("Other", R"({"objects": [{"name": "C", "components": [{"class": "Probe"}]}]})");
        e = &f.make();
        ASSERT_TRUE(e->boot({}, "S"));
        // Drops whatever was noted while booting, so a test sees only what its own steps caused.
        f.journal.clear();
    }
    void seconds(double s) {
        // The added half rounds to the nearest frame, so a product that falls just below a whole
        // number loses no step: 2.6 s is 156 steps.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) e->step();
    }
    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (auto& j : f.journal)
            if (j.find(".Ping@") != std::string::npos) out.push_back(j);
        return out;
    }
};

TEST_F(SchedulerTest, DueCallsRunInDueOrderTiesInSchedulingOrderEachAtItsOwnTime) {
    // B's call for 2.5 s is scheduled before A's for the same time, so B must come first in the
    // tie although A stands first in the scene.
    f.probe("B")->invoke("Ping", 2.5);
    f.probe("A")->invoke("Ping", 1.0);
    f.probe("A")->invoke("Say", 2.5);  // wrong argument kind: logged, does not stop the others
    f.probe("A")->invoke("Ping", 2.5);
    seconds(3);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping@1.000000", "B.Ping@2.500000", "A.Ping@2.500000"}));
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("Say"), std::string::npos);
}

// A misspelt name, or an operation that needs an argument, is named as the call is scheduled, not
// seconds later when it would come due; the call is dropped.
TEST_F(SchedulerTest, ATimedCallOfNoArgumentlessOperationIsReportedAsItIsScheduled) {
    struct Case {
        const char* operation;
        bool repeating;
        const char* mustSay;
    };
    for (const Case& c : {Case{"Pnig", false, "Probe: a timed call names 'Pnig', which is no operation of Probe"},
                          Case{"Pnig", true, "Probe: a timed call names 'Pnig'"},
                          Case{"Say", false, "Probe: a timed call of 'Say' cannot pass the"}}) {
        SCOPED_TRACE(c.operation);
        // The log is shared by all rows, so it is emptied for the count of exactly one to hold in
        // each.
        f.errors.clear();
        if (c.repeating)
            f.probe("A")->invokeRepeating(c.operation, 30, 1);
        else
            f.probe("A")->invoke(c.operation, 30);
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_NE(f.errors[0].find(c.mustSay), std::string::npos) << f.errors[0];
        // Reporting is not enough: a call left in the queue would still come due 30 seconds later.
        EXPECT_FALSE(f.probe("A")->isInvoking(c.operation));
    }
}

TEST_F(SchedulerTest, CallsBetweenFramesSeeTheirDueTimeNotTheFrameTime) {
    f.probe("A")->invoke("Ping", 0.01);  // between frame 0 and frame 1 (1/60 s)
    seconds(0.1);
    // The call runs in the frame at about 0.0167 s, yet reads 0.01 as the time.
    EXPECT_EQ(pings(), std::vector<std::string>{"A.Ping@0.010000"});
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirPeriodAndCancelByName) {
    // The delay to the first call comes first, then the period: 0.5, 1.5 and 2.5 fall within the
    // 2.6 s, and each time is counted from the one before, not from the frame that ran it.
    f.probe("A")->invokeRepeating("Ping", 0.5, 1.0);
    seconds(2.6);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping@0.500000", "A.Ping@1.500000", "A.Ping@2.500000"}));
    f.probe("A")->cancelInvoke("Ping");
    f.journal.clear();
    // Uncancelled, the call would come again at 3.5 and 4.5 s, both inside this stretch.
    seconds(2);
    EXPECT_TRUE(pings().empty());
}

TEST_F(SchedulerTest, CancelAllOfOneComponentLeavesOthers) {
    f.probe("A")->invoke("Ping", 1);
    f.probe("A")->invokeRepeating("Ping", 1, 1);
    f.probe("B")->invoke("Ping", 1);
    // Without a name, both the single and the repeating call of A go. B's call has the same name
    // and due time, so the component alone must decide what is dropped.
    f.probe("A")->cancelInvoke();
    seconds(1.5);
    EXPECT_EQ(pings(), std::vector<std::string>{"B.Ping@1.000000"});
}

TEST_F(SchedulerTest, DestroyingAnObjectOrLoadingASceneDropsItsCalls) {
    f.probe("A")->invoke("Ping", 1);
    f.probe("B")->invoke("Ping", 1);
    e->destroy(*e->find("A"));
    seconds(1.5);
    EXPECT_EQ(pings(), std::vector<std::string>{"B.Ping@1.000000"});
    f.probe("B")->invoke("Ping", 1);
    e->loadScene("Other");
    // B's second call was due at 2.5 s and the clock now runs to 3.5 s, so it would show if it had
    // outlived its scene.
    seconds(2);
    EXPECT_TRUE(pings().size() == 1) << "B's second call must go with its scene";
}

TEST_F(SchedulerTest, ZeroPeriodIsRefusedAndZeroDelayWaitsForTheNextFrame) {
    f.probe("A")->invokeRepeating("Ping", 0, 0);
    // A repeating call with no period would be due again at the same moment for ever, so it is
    // refused whole and not run even once.
    EXPECT_EQ(e->scheduler().size(), 0u);
    ASSERT_EQ(f.errors.size(), 1u);
    f.probe("A")->invoke("Ping", 0);
    e->step();
    EXPECT_EQ(pings().size(), 1u);
}

TEST(SchedulerUnit, CallsScheduledDuringAPassRunInTheSamePassWhenDueButNeverWithoutDelay) {
    EngineFixture f;
    f.scenes.addScene("S", kTwoProbes);
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    Component& a = *f.probe("A");
    // Separate from the engine's own scheduler: the engine is here only to supply a real
    // component, and nothing runs until runDue is called.
    Scheduler s;
    std::vector<std::string> ran;
    // Keeps a failure finite: if a call rescheduled for its own time ran again in the same pass,
    // it would stop after a hundred runs and fail the comparison below, not hang the test.
    int reschedules = 0;
    s.schedule(a, "first", 1.0);
    s.runDue(
        2.0, [](double) {},
        [&](Component& c, const std::string& op) {
            ran.push_back(op);
            if (op == "first") s.schedule(c, "later", 1.5);                         // due within this pass
            if (op == "first" || (op == "again" && ++reschedules < 100)) s.schedule(c, "again", 1.5);
        });
    // "again" reschedules itself at its own time: it runs once per pass, so the pass ends.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "later", "again"}));
    // Held back, not dropped: it waits for the next pass.
    EXPECT_TRUE(s.pending(a, "again"));
}

}  // namespace
