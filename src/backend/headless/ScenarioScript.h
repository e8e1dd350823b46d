// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario script: one harness step a line, '#' starts a comment. Steps:
//   start SCENE | wait SECONDS | tap NAME | press X Y | move X Y | release
//   swipe X1 Y1 X2 Y2 SECONDS | wheel X Y STEPS | tapop OPERATION [ARG] | call CLASS OPERATION [ARG]
//   load SCENE | inspect CLASS [NAME] | object NAME | quit
// Screen coordinates are pixels with the origin at the bottom-left. `wheel` turns the mouse wheel
// with the pointer at X Y, STEPS steps away from the user (negative: towards), in one frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Harness;

class ScenarioScript {
public:
    struct Step {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string rest;  // everything after the verb, for names with spaces
        std::vector<double> numbers;  // the numeric arguments of wait, press, move, swipe and wheel
    };

    // Throws std::runtime_error naming the file and line for an unknown verb, a wrong argument
    // count or a number that cannot be used (not finite, a negative or too long time).
    static ScenarioScript parse(const std::string& text, const std::string& fileName);
    static ScenarioScript load(const std::filesystem::path& file);

    // Runs every step. Returns 0, 2 after printing "FILE:LINE: problem" to errors when a step
    // names something missing, or 1 when an output (trace, audio) could not be written.
    int run(Harness& harness, std::ostream& errors) const;

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    std::vector<Step> steps_;
};

}  // namespace platform
