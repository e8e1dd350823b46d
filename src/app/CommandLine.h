// SPDX-License-Identifier: GPL-3.0-or-later
// The pipit command line: what to run (window, headless harness, content check, screenshot, the
// list of sounds the classes play, the reference of the classes) and the injectable inputs of a run (preferences, seed, date,
// screen, safe area).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"

namespace pipit {

struct CommandLine {
    // Larger than any screen; a larger drawing surface makes SDL's software renderer fail.
    static constexpr int kMaxScreenSide = 8192;
    enum class Mode { Window, Headless, CheckContent, Screenshot, ListSounds, ListClasses, Help, Version };
    Mode mode = Mode::Window;
    platform::HarnessOptions harness;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    double headlessSeconds = 10;  // how long a headless run without a script plays
    bool fullscreen = false;
    bool screenGiven = false;  // --screen: the window opens at that size too
    int benchFrames = 0;                   // window: run this many frames, print timings, quit
    std::vector<std::string> benchScenes;  // window bench: scenes to load in turn
    bool benchRedraw = false;              // window bench: draw every frame, changed or not
    std::vector<std::string> benchTaps;    // window bench: operations whose buttons to tap, timing the sound
    bool verbose = false;                  // the log's [info] lines too, not only warnings and errors
    bool json = false;                     // --list-classes as JSON rather than text
    // --seed N: the run repeats the draws of every run with N. Without it the seed comes from the
    // system's entropy, so no two launches show the same questions in the same order.
    bool seedGiven = false;

    // Throws std::invalid_argument naming the flag and the value it could not use.
    static CommandLine parse(const std::vector<std::string>& args);
    // Whether the run only describes the classes, which needs no content (it is built after them).
    bool listsClasses() const { return mode == Mode::ListSounds || mode == Mode::ListClasses; }
    // A seed from the operating system's entropy.
    static uint64_t freshSeed();
    static const char* usage();
    // What --help prints: the usage, what each option does, and how to leave the app.
    static const char* help();
};

}  // namespace pipit
