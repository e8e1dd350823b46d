// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey soak: a random tapper and swiper with a fixed seed, on the real content through the
// headless harness, over every scene of the scene library in turn (so a new scene is covered
// without a change here) for hours of simulated time. It ends with one JSON line of figures and
// fails (exit 1) on an error line, on an exception, or when the live heap grows between the second
// and the last quarter of the run; a crash or a sanitizer report ends it anyway. A run always has
// four rounds of turns of at least 5 s, so a short one lasts longer than its hours ask.
//
//   pipit_monkey [--hours H] [--seed N] [--content DIR] [--assets DIR] [--trace FILE]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "shell/MenuTree.h"
#include "backend/headless/Harness.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/os/FileSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#define PIPIT_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIPIT_MONKEY_ASAN 1
#endif
#endif
#ifdef PIPIT_MONKEY_ASAN
// The address sanitizer's count of live heap bytes (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace platform;

struct Options {
    double hours = 2;
    uint64_t seed = 1;
    std::filesystem::path content = PIPIT_CONTENT_DIR;
    std::filesystem::path assets = PIPIT_ASSETS_DIR;
    std::filesystem::path trace = "/dev/null";
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--hours") o.hours = std::stod(value);
        else if (flag == "--seed") o.seed = std::stoull(value);
        else if (flag == "--content") o.content = value;
        else if (flag == "--assets") o.assets = value;
        else if (flag == "--trace") o.trace = value;
        else throw std::invalid_argument("unknown option '" + flag + "'");
    }
    if (!(o.hours > 0)) throw std::invalid_argument("--hours must be more than 0");
    return o;
}

// Bytes the program holds on the heap now: what a leak or an unbounded list makes grow.
size_t liveHeapBytes() {
#ifdef PIPIT_MONKEY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long peakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What the live heap may grow by between the second and the last quarter: a few allocations
// worth of noise, far less than any list that grows with the time played.
constexpr long kMaxGrowthKb = 64;

// The shortest turn a scene has: long enough for its introduction and a few taps.
constexpr double kShortestTurn = 5;

size_t median(std::vector<size_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Monkey {
public:
    Monkey(Harness& h, uint64_t seed) : h_(h), random_(seed) {}

    // One action of a child: a button, anywhere on the screen, a swipe, or watching for a while.
    void act() {
        const int choice = between(0, 99);
        if (choice < 45) tapAButton();
        else if (choice < 65) tapAnywhere();
        else if (choice < 82) swipe();
        else h_.wait(seconds(0.5, 5));
        h_.wait(seconds(0.1, 1.5));
    }

    long taps = 0, swipes = 0;

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double seconds(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    Vec2 anywhere() {
        const auto& screen = h_.engine().screen();
        return {static_cast<float>(seconds(0, screen.width)), static_cast<float>(seconds(0, screen.height))};
    }

    void press(Vec2 at) {
        h_.press(at);
        for (int f = between(0, 8); f > 0; --f) h_.frames(1);
        h_.release();
        ++taps;
    }
    void tapAnywhere() { press(anywhere()); }
    void tapAButton() {
        std::vector<SceneObject*> buttons;
        for (auto* o : h_.engine().objects())
            if (o->activeInHierarchy() && o->get<Button>()) buttons.push_back(o);
        if (buttons.empty()) return tapAnywhere();
        SceneObject* button = buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
        const Rect rect = h_.ui().screenRectOf(*button);
        press({rect.x + static_cast<float>(seconds(0.2, 0.8)) * rect.width,
               rect.y + static_cast<float>(seconds(0.2, 0.8)) * rect.height});
    }
    void swipe() {
        const Vec2 from = anywhere();
        const float length = static_cast<float>(seconds(-900, 900));
        const Vec2 to = between(0, 3) == 0 ? anywhere() : Vec2{from.x + length, from.y + static_cast<float>(seconds(-60, 60))};
        h_.swipe(from, to, seconds(0.08, 0.6));
        ++swipes;
    }

    Harness& h_;
    std::mt19937_64 random_;
};

// What a run measured.
struct Run {
    double simulatedSeconds = 0;
    size_t library = 0;              // scenes in the scene library
    std::set<std::string> visited;   // scenes that were on screen
    std::set<std::string> reached;   // of those, scenes the monkey's own taps loaded
    long taps = 0, swipes = 0;
    std::vector<std::string> errors;
    std::vector<size_t> heap;  // the live heap as each scene's turn began
    bool outputsWritten = true;
};

Run soak(const Options& options, const std::filesystem::path& prefs) {
    ClassRegistry registry;
    pipit::registerClasses(registry, pipit::MenuTreeFile::read(options.assets / pipit::MenuTree::kFileName));
    HarnessOptions harnessOptions;
    harnessOptions.contentDir = options.content;
    harnessOptions.assetsDir = options.assets;
    harnessOptions.prefsFile = prefs;
    harnessOptions.traceFile = options.trace;
    harnessOptions.seed = options.seed;
    harnessOptions.now = "2025-03-10T09:00:00";

    Run run;
    Harness h(registry, harnessOptions);
    h.engine().log().addSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) run.errors.push_back(text);
    });
    const auto scenes = h.scenes().sceneNames();
    if (scenes.empty()) throw std::runtime_error("the scene library has no scenes");
    run.library = scenes.size();
    h.scenes().readAll();  // read as first visited, they would look like a heap that grows
    Monkey monkey(h, options.seed);
    h.start();
    const double total = options.hours * 3600;
    // Every scene has a turn in each of four rounds, however short the run (its turns are then
    // shorter): the heap is compared between the second round and the last, when every scene has
    // been seen before, so what a scene keeps from its first visit is not taken for growth. The
    // child may tap its way elsewhere.
    constexpr size_t kRounds = 4;
    const double turn = std::max(kShortestTurn, total / static_cast<double>(scenes.size() * kRounds));
    for (size_t i = 0; i < scenes.size() * kRounds || h.engine().clock().time() < total; ++i) {
        run.heap.push_back(liveHeapBytes());
        const std::string& loaded = scenes[i % scenes.size()];
        h.load(loaded);
        run.visited.insert(loaded);
        const double until = h.engine().clock().time() + turn;
        while (h.engine().clock().time() < until) {
            monkey.act();
            const std::string& now = h.engine().activeSceneName();
            if (now == loaded) continue;
            run.visited.insert(now);
            run.reached.insert(now);
        }
    }
    run.simulatedSeconds = h.engine().clock().time();
    run.taps = monkey.taps;
    run.swipes = monkey.swipes;
    run.outputsWritten = h.finish();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "pipit_monkey: " << e.what() << "\n";
        return 2;
    }
    const auto startedAt = std::chrono::steady_clock::now();
    const auto dir = std::filesystem::temp_directory_path() / ("pipit-monkey-" + std::to_string(FileSystem::processId()));
    std::filesystem::remove_all(dir);
    Run run;
    try {
        run = soak(options, dir / "preferences.json");
    } catch (const std::exception& e) {
        std::cerr << "pipit_monkey: " << e.what() << "\n";
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();

    // Flat: the live heap of the last quarter of the turns is not above that of the second.
    const auto& heap = run.heap;
    const size_t quarter = heap.size() / 4;
    const size_t second = median(std::vector<size_t>(heap.begin() + static_cast<long>(quarter),
                                                     heap.begin() + static_cast<long>(2 * quarter)));
    const size_t last = median(std::vector<size_t>(heap.end() - static_cast<long>(quarter), heap.end()));
    const long growthKb = (static_cast<long>(last) - static_cast<long>(second)) / 1024;
    std::printf("{\"simulatedHours\": %.3f, \"wallSeconds\": %.1f, \"sceneLibrary\": %zu, \"scenesVisited\": %zu, "
                "\"scenesReachedByTaps\": %zu, \"turns\": %zu, \"taps\": %ld, "
                "\"swipes\": %ld, \"errors\": %zu, "
                "\"liveHeapKb\": {\"secondQuarter\": %zu, \"lastQuarter\": %zu, \"growth\": %ld}, \"peakRssKb\": %ld}\n",
                run.simulatedSeconds / 3600, wall, run.library, run.visited.size(), run.reached.size(), heap.size(), run.taps,
                run.swipes, run.errors.size(),
                second / 1024, last / 1024, growthKb, peakRssKilobytes());
    std::fflush(stdout);
    int code = run.outputsWritten ? 0 : 1;
    if (run.visited.size() < run.library) {
        std::cerr << "pipit_monkey: visited " << run.visited.size() << " of the " << run.library << " scenes\n";
        code = 1;
    }
    for (const auto& e : run.errors) std::cerr << "[error] " << e << "\n";
    if (!run.errors.empty()) code = 1;
    if (quarter == 0) {
        std::cerr << "pipit_monkey: too short a run to tell whether memory stays flat\n";
    } else if (growthKb > kMaxGrowthKb) {
        std::cerr << "pipit_monkey: the live heap grew by " << growthKb << " KB\n";
        code = 1;
    }
    return code;
}
