// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/headless/ScenarioScript.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "backend/headless/Harness.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

struct Arity {
    size_t min, max;
};

const std::map<std::string, Arity>& verbs() {
    // The 64 for tap and object lets a name with spaces through, since it is split into words for
    // the count but used whole as Step::rest.
    static const std::map<std::string, Arity> table = {
        {"start", {0, 1}}, {"wait", {1, 1}},  {"tap", {1, 64}},    {"press", {2, 2}},   {"move", {2, 2}},
        {"release", {0, 0}}, {"swipe", {5, 5}}, {"wheel", {3, 3}}, {"tapop", {1, 2}}, {"call", {2, 3}},   {"load", {1, 1}},
        {"inspect", {1, 2}}, {"object", {1, 64}}, {"quit", {0, 0}},
    };
    return table;
}

// The steps that take numbers, with how many of them are plain numbers (pixels, wheel steps); a
// number after those (of wait and swipe) is a time in seconds.
const std::map<std::string, size_t>& numberedSteps() {
    // For swipe, 4 means that arguments 0 to 3 are pixels and argument 4 is seconds; for wait, 0
    // means that its only argument is seconds.
    static const std::map<std::string, size_t> plain = {
        {"wait", 0}, {"press", 2}, {"move", 2}, {"swipe", 4}, {"wheel", 3}};
    return plain;
}

// Throws the problem with a number; the caller adds the file and line.
double number(const std::string& verb, const std::string& text, bool isDuration) {
    double value = 0;
    // from_chars takes no leading plus, so it is skipped: '+5' gives 5, and a lone '+' leaves
    // begin equal to end and is refused below.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // A stop short of end means trailing characters, as in '12px'.
    if (begin == end || stop != end || error == std::errc::invalid_argument)
        throw std::runtime_error(verb + ": '" + text + "' is not a number");
    // Out of range: too large (infinite) or too small to tell from zero.
    if (error == std::errc::result_out_of_range) value = std::strtod(text.c_str(), nullptr);
    // from_chars also reads 'inf' and 'nan', and strtod turns 1e999 into infinity; all three end
    // here.
    if (!std::isfinite(value)) throw std::runtime_error(verb + ": '" + text + "' is not a finite number");
    if (isDuration) {
        if (value < 0) throw std::runtime_error(verb + ": " + text + " seconds is negative");
        if (value > Harness::kMaxWaitSeconds)
            throw std::runtime_error(verb + ": " + text + " seconds is longer than the longest wait, " +
                                     std::to_string(static_cast<int64_t>(Harness::kMaxWaitSeconds)) + " seconds");
    } else if (std::fabs(value) > std::numeric_limits<float>::max()) {
        // run() narrows points to float, and a double beyond the float range, such as 1e39, has no
        // finite value there.
        throw std::runtime_error(verb + ": '" + text + "' is too large for a point on the screen");
    }
    return value;
}

}  // namespace

// The whole text is checked before any step runs, so a mistake on the last line is reported before
// the first step is carried out.
ScenarioScript ScenarioScript::parse(const std::string& text, const std::string& fileName) {
    ScenarioScript script;
    script.fileName_ = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so that reported numbers match the file.
        ++lineNumber;
        // The cut is made at the first '#' anywhere, so a name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step;
        step.line = lineNumber;
        if (!(words >> step.verb)) continue;
        // 'tap Big Door # x' leaves rest as 'Big Door' once trimmed, with inner spaces kept, while
        // args becomes 'Big' and 'Door'. With nothing after the verb, rest stays empty.
        std::getline(words >> std::ws, step.rest);
        // The carriage return is there in files with Windows line ends; left on, it would become
        // part of the name.
        while (!step.rest.empty() && (step.rest.back() == ' ' || step.rest.back() == '\r' || step.rest.back() == '\t'))
            step.rest.pop_back();
        std::istringstream argWords(step.rest);
        for (std::string w; argWords >> w;) step.args.push_back(w);
        auto verb = verbs().find(step.verb);
        if (verb == verbs().end())
            throw std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": unknown step '" + step.verb + "'");
        if (step.args.size() < verb->second.min || step.args.size() > verb->second.max)
            throw std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": '" + step.verb + "' takes " +
                                     std::to_string(verb->second.min) +
                                     (verb->second.max != verb->second.min ? " to " + std::to_string(verb->second.max)
                                                                          : std::string()) +
                                     " arguments");
        // numbers gets one entry for each argument in the same order, so run() can index it
        // without checks: the arity test above has fixed the count.
        if (const auto numbered = numberedSteps().find(step.verb); numbered != numberedSteps().end()) {
            try {
                for (size_t i = 0; i < step.args.size(); ++i)
                    step.numbers.push_back(number(step.verb, step.args[i], i >= numbered->second));
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + e.what());
            }
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

ScenarioScript ScenarioScript::load(const std::filesystem::path& file) {
    std::string text;
    // Each outcome but Ok ends in a throw; Failed leaves the switch for the one that adds the
    // system's reason.
    switch (FileSystem::readRegularFile(file, text)) {
        case FileSystem::Read::Ok: return parse(text, file.string());
        case FileSystem::Read::Missing: throw std::runtime_error(file.string() + ": no such file");
        case FileSystem::Read::NotRegular: throw std::runtime_error(file.string() + ": is not a file");
        case FileSystem::Read::Failed: break;
    }
    throw std::runtime_error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
}

// Stops at the first step that throws. finish() still runs then, so the outputs up to that point
// are written, but its result is dropped and 2 is returned.
int ScenarioScript::run(Harness& harness, std::ostream& errors) const {
    auto optionalArg = [](const Step& s, size_t i) {
        return s.args.size() > i ? std::optional<std::string>(s.args[i]) : std::nullopt;
    };
    for (const auto& step : steps_) {
        try {
            const auto& a = step.args;
            const auto& v = step.verb;
            const auto& n = step.numbers;
            // Takes the pair at i and i + 1, so swipe reads its points at 0 and 2 and its time at
            // 4.
            const auto point = [&n](size_t i) { return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
            if (v == "start") harness.start(a.empty() ? std::string() : a[0]);
            else if (v == "wait") harness.wait(n[0]);
            else if (v == "tap") harness.tap(step.rest);
            else if (v == "press") harness.press(point(0));
            else if (v == "move") harness.move(point(0));
            else if (v == "release") harness.release();
            else if (v == "swipe") harness.swipe(point(0), point(2), n[4]);
            else if (v == "wheel") harness.wheel(point(0), {0, static_cast<float>(n[2])});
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
    // Reached at the end of the steps and by quit, whose break leaves the loop and skips the steps
    // after it.
    return harness.finish() ? 0 : 1;
}

}  // namespace platform
