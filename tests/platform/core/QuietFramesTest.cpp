// SPDX-License-Identifier: GPL-3.0-or-later
// Frames in which nothing can happen may pass without running: the engine knows how many lie
// ahead (none while a component is busy, a routine or a start waits, or a scene is to load; up to
// the next timed call otherwise), and letting them pass gives exactly what running them gives.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <memory>

#include "Probe.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/Routine.h"

using namespace testing_support;

namespace {

// Busy for a number of frames after Spin, idle otherwise; notes every timed call with its time.
class Spinner : public Component {
public:
    static constexpr const char* kClassName = "Spinner";
    static inline std::vector<std::string>* journal = nullptr;
    static void bind(ClassBinder<Spinner>& b) {
        b.op("Spin", &Spinner::Spin).op("Tick", &Spinner::Tick).op("Wait", &Spinner::Wait);
    }
    void update() override {
        if (left_ > 0 && --left_ == 0) note("stopped");
    }
    bool idle() const override { return left_ == 0; }

    void Spin() {
        left_ = 10;
        note("spin");
    }
    void Tick() { note("tick"); }
    void Wait() { engine().startRoutine(*this, pause()); }

private:
    Routine pause() {
        co_await Routine::seconds(0.25);
        note("waited");
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(what + "@" + std::to_string(engine().clock().frame()));
    }
    int left_ = 0;
};

struct Quiet : ::testing::Test {
    Quiet() {
        f.registry.add<Spinner>();
        Spinner::journal = &f.journal;
        f.scenes.addScene("S", R"({"objects": [{"name": "S", "components": [{"class": "Spinner"}]},
                                              {"name": "Off", "active": false, "components": [{"class": "Probe"}]}]})");
        f.scenes.addScene("T", R"({"objects": [{"name": "T", "components": [{"class": "Spinner"}]}]})");
    }
    ~Quiet() override { Spinner::journal = nullptr; }
    Engine& boot() {
        Engine& e = f.make();
        EXPECT_TRUE(e.boot({}, "S"));
        e.step();
        return e;
    }
    Spinner& spinner(Engine& e) { return *e.findComponent<Spinner>(); }
    EngineFixture f;
};

TEST_F(Quiet, NothingUpdatingAndNothingScheduledIsQuietForever) {
    Engine& e = boot();
    EXPECT_GT(e.quietFrames(), int64_t{1} << 40) << "the inactive probe's update does not count";
}

TEST_F(Quiet, ATimedCallEndsTheQuietAtTheFrameThatRunsIt) {
    Engine& e = boot();  // frame 0 ran; frame 1 comes next
    spinner(e).invoke("Tick", 0.5);
    // Frame k runs the calls due by k/60: the call at 0.5 s runs in frame 30.
    EXPECT_EQ(e.quietFrames(), 29);
    EXPECT_EQ(e.skipQuietFrames(100), 29);
    EXPECT_EQ(e.quietFrames(), 0);
    e.step();
    EXPECT_EQ(f.journal, std::vector<std::string>{"tick@30"});
}

// A sound device that follows every frame (music stepping back for speech).
class BusyAudioDevice : public AudioDevice {
public:
    std::unique_ptr<AudioVoice> createVoice() override { return nullptr; }
    bool idle() const override { return false; }
};

struct Busy {
    const char* what;
    std::function<void(Engine&, Spinner&)> make;
};
void PrintTo(const Busy& b, std::ostream* out) { *out << b.what; }

class NotQuiet : public Quiet, public ::testing::WithParamInterface<Busy> {};

TEST_P(NotQuiet, NoFrameMayPass) {
    Engine& e = boot();
    GetParam().make(e, spinner(e));
    EXPECT_EQ(e.quietFrames(), 0);
    EXPECT_EQ(e.skipQuietFrames(10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotQuiet,
    ::testing::Values(Busy{"a component is busy", [](Engine&, Spinner& s) { s.Spin(); }},
                      Busy{"a routine waits", [](Engine&, Spinner& s) { s.Wait(); }},
                      Busy{"a scene is to load", [](Engine& e, Spinner&) { e.loadScene("T"); }},
                      Busy{"an updating component that cannot tell becomes active",
                           [](Engine& e, Spinner&) {
                               e.objects()[1]->setActive(true);
                               e.step();  // started: busy by its update alone
                           }},
                      Busy{"a timed call is due in the next frame", [](Engine&, Spinner& s) { s.invoke("Tick", 0); }},
                      Busy{"the sound device follows every frame",
                           [](Engine& e, Spinner&) {
                               static BusyAudioDevice device;
                               e.services().audio = &device;
                           }}),
    [](const ::testing::TestParamInfo<Busy>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Two engines on the same scene and calls, one running every frame, one letting quiet ones pass
// whenever it may: the same things happen in the same frames, and they end on the same frame.
TEST_F(Quiet, LettingQuietFramesPassChangesNothing) {
    auto run = [this](bool letPass) {
        f.journal.clear();
        Engine& e = boot();
        Spinner& s = spinner(e);
        s.invoke("Spin", 0.2);
        s.invoke("Wait", 1.0);
        s.invokeRepeating("Tick", 0.5, 0.75);
        int64_t skipped = 0;
        while (e.clock().frame() < 180) {
            if (letPass) skipped += e.skipQuietFrames(180 - e.clock().frame());
            if (e.clock().frame() < 180) e.step();
        }
        return std::make_pair(f.journal, skipped);
    };
    const auto [everyFrame, none] = run(false);
    const auto [passing, skipped] = run(true);
    EXPECT_EQ(passing, everyFrame);
    EXPECT_EQ(none, 0);
    EXPECT_GT(skipped, 100) << "of 180 frames, most had nothing to do";
    EXPECT_EQ(everyFrame.front(), "spin@12");
}

}  // namespace
