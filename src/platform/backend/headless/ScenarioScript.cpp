/*
 * Reads a text script of one step per line and plays it against a Harness. parse() strips
 * comments, splits each line into a verb and its arguments and checks both against a table, so an
 * unknown verb or a wrong argument count is reported before anything runs. run() then maps each
 * verb to a harness call in order and stops at the first error, which it prints with file and
 * line.
 */
#include "platform/backend/headless/ScenarioScript.h"

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/backend/headless/Harness.h"

namespace platform {

namespace {

struct Arity {
    size_t min, max;
};

// Least and most argument words for each verb. tap and object allow up to 64 because their object
// name may contain spaces, and each word of it counts as an argument.
const std::map<std::string, Arity>& verbs() {
    static const std::map<std::string, Arity> table = {
        {"start", {0, 1}}, {"wait", {1, 1}},  {"tap", {1, 64}},    {"press", {2, 2}},   {"move", {2, 2}},
        {"release", {0, 0}}, {"swipe", {5, 5}}, {"tapop", {1, 2}}, {"call", {2, 3}},   {"load", {1, 1}},
        {"inspect", {1, 2}}, {"object", {1, 64}}, {"quit", {0, 0}},
    };
    return table;
}

// stof accepts a number followed by other text, so the length it used is compared with the whole:
// "1.5x" uses 3 of 4 characters and is refused. Text that is no number or is out of range makes
// stof throw, and ends at the same error.
float number(const ScenarioScript::Step& step, size_t index, const std::string& file) {
    const std::string& text = step.args.at(index);
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(file + ":" + std::to_string(step.line) + ": '" + text + "' is not a number");
}

}  // namespace

ScenarioScript ScenarioScript::parse(const std::string& text, const std::string& fileName) {
    ScenarioScript script;
    script.fileName_ = fileName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A hash starts a comment anywhere in the line, so no argument can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step;
        step.line = number;
        // Blank and comment lines give no step but have been counted, so step.line stays the line
        // in the file.
        if (!(words >> step.verb)) continue;
        // The rest of the line is kept whole beside the split words: "tap Play Button" has two
        // args, but looks for the object "Play Button". Trailing blanks are trimmed, and so is the
        // carriage return of a file with Windows line ends.
        std::getline(words >> std::ws, step.rest);
        while (!step.rest.empty() && (step.rest.back() == ' ' || step.rest.back() == '\r' || step.rest.back() == '\t'))
            step.rest.pop_back();
        std::istringstream argWords(step.rest);
        for (std::string w; argWords >> w;) step.args.push_back(w);
        auto verb = verbs().find(step.verb);
        if (verb == verbs().end())
            throw std::runtime_error(fileName + ":" + std::to_string(number) + ": unknown step '" + step.verb + "'");
        if (step.args.size() < verb->second.min || step.args.size() > verb->second.max)
            throw std::runtime_error(fileName + ":" + std::to_string(number) + ": '" + step.verb + "' takes " +
                                     std::to_string(verb->second.min) +
                                     (verb->second.max != verb->second.min ? " to " + std::to_string(verb->second.max)
                                                                          : std::string()) +
                                     " arguments");
        script.steps_.push_back(std::move(step));
    }
    return script;
}

ScenarioScript ScenarioScript::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// Returns 0 when the steps run out or quit is reached, and 2 after a failed step. Both ways call
// finish(), so the sound and trace of a failed run are kept as well.
int ScenarioScript::run(Harness& harness, std::ostream& errors) const {
    auto optionalArg = [](const Step& s, size_t i) {
        return s.args.size() > i ? std::optional<std::string>(s.args[i]) : std::nullopt;
    };
    for (const auto& step : steps_) {
        try {
            const auto& a = step.args;
            const auto& v = step.verb;
            if (v == "start") harness.start(a.empty() ? std::string() : a[0]);
            else if (v == "wait") harness.wait(number(step, 0, fileName_));
            else if (v == "tap") harness.tap(step.rest);
            else if (v == "press") harness.press({number(step, 0, fileName_), number(step, 1, fileName_)});
            else if (v == "move") harness.move({number(step, 0, fileName_), number(step, 1, fileName_)});
            else if (v == "release") harness.release();
            else if (v == "swipe")
                harness.swipe({number(step, 0, fileName_), number(step, 1, fileName_)},
                              {number(step, 2, fileName_), number(step, 3, fileName_)}, number(step, 4, fileName_));
            else if (v == "tapop") harness.tapOperation(a[0], optionalArg(step, 1));
            else if (v == "call") harness.call(a[0], a[1], optionalArg(step, 2));
            else if (v == "load") harness.load(a[0]);
            else if (v == "inspect") harness.inspect(a[0], a.size() > 1 ? a[1] : std::string());
            else if (v == "object") harness.objectState(step.rest);
            else if (v == "quit") break;
        } catch (const std::exception& e) {
            errors << fileName_ << ":" << step.line << ": " << e.what() << "\n";
            harness.finish();
            return 2;
        }
    }
    harness.finish();
    return 0;
}

}  // namespace platform
