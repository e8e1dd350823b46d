#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace pipit {

namespace {

template <class T>
T parseNumber(const std::string& flag, const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(flag + ": '" + text + "' is not a number");
    return value;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        auto pos = text.find(separator, start);
        parts.push_back(text.substr(start, pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

std::pair<std::string, std::string> keyValue(const std::string& flag, const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw std::invalid_argument(flag + ": '" + text + "' is not KEY=VALUE");
    return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: pipit [--fullscreen] [--headless] [--script FILE] [--trace FILE] [--prefs FILE]\n"
           "             [--pref KEY=INT]... [--pref-text KEY=TEXT]... [--seed N] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "             [--screen WxH] [--safe-area X,Y,W,H] [--audio-out FILE.wav] [--seconds S]\n"
           "             [--screenshot FILE.png] [--check-content] [--list-sounds] [--content DIR] [--assets DIR]\n"
           "             [--bench-frames N] [--bench-scenes A,B,...] [--bench-redraw] [--bench-taps OP,...]\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto& h = cl.harness;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--headless") cl.mode = Mode::Headless;
        else if (flag == "--check-content") cl.mode = Mode::CheckContent;
        else if (flag == "--list-sounds") cl.mode = Mode::ListSounds;
        else if (flag == "--fullscreen") cl.fullscreen = true;
        else if (flag == "--bench-frames") cl.benchFrames = parseNumber<int>(flag, value());
        else if (flag == "--bench-scenes") cl.benchScenes = split(value(), ',');
        else if (flag == "--bench-redraw") cl.benchRedraw = true;
        else if (flag == "--bench-taps") cl.benchTaps = split(value(), ',');
        else if (flag == "--screenshot") { cl.mode = Mode::Screenshot; cl.screenshot = value(); }
        else if (flag == "--script") cl.script = value();
        else if (flag == "--trace") h.traceFile = value();
        else if (flag == "--prefs") h.prefsFile = value();
        else if (flag == "--content") h.contentDir = value();
        else if (flag == "--assets") h.assetsDir = value();
        else if (flag == "--audio-out") h.audioOut = value();
        else if (flag == "--now") h.now = value();
        else if (flag == "--seed") h.seed = parseNumber<uint64_t>(flag, value());
        else if (flag == "--seconds") {
            cl.headlessSeconds = parseNumber<double>(flag, value());
            if (cl.headlessSeconds < 0) throw std::invalid_argument("--seconds must not be negative");
        } else if (flag == "--pref") {
            auto [key, text] = keyValue(flag, value());
            h.prefInts.emplace_back(key, parseNumber<int32_t>(flag, text));
        } else if (flag == "--pref-text") {
            h.prefTexts.push_back(keyValue(flag, value()));
        } else if (flag == "--screen") {
            auto parts = split(value(), 'x');
            if (parts.size() != 2) throw std::invalid_argument("--screen: expected WxH, such as 1920x1080");
            h.screenWidth = parseNumber<int>(flag, parts[0]);
            h.screenHeight = parseNumber<int>(flag, parts[1]);
            if (h.screenWidth <= 0 || h.screenHeight <= 0) throw std::invalid_argument("--screen: sizes must be positive");
            cl.screenGiven = true;
        } else if (flag == "--safe-area") {
            auto parts = split(value(), ',');
            if (parts.size() != 4) throw std::invalid_argument("--safe-area: expected X,Y,W,H in pixels");
            h.safeArea = platform::Rect{parseNumber<float>(flag, parts[0]), parseNumber<float>(flag, parts[1]),
                                        parseNumber<float>(flag, parts[2]), parseNumber<float>(flag, parts[3])};
        } else {
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    if (cl.mode == Mode::Window && !cl.script.empty()) cl.mode = Mode::Headless;
    return cl;
}

}  // namespace pipit
