// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <random>
#include <stdexcept>
#include <type_traits>

namespace pipit {

namespace {

#ifdef __cpp_lib_to_chars
// Turns the program's arguments into a CommandLine in one pass from left to right, with small
// helpers to split and convert the values. Rules that involve several options wait until the pass
// is over, so the options may come in any order. A bad argument throws at once, so the caller
// never gets a half-filled result. An option given twice keeps its last value, but --pref and
// --pref-text add up.
constexpr bool kFloatingFromChars = true;
#else
constexpr bool kFloatingFromChars = false;  // the web build's libc++
#endif

// Converts the whole of the text or throws: "12px", an empty text and a number too large for T all
// get the same message, which names the flag. An unsigned T refuses a minus sign too.
template <class T>
T parseNumber(const std::string& flag, const std::string& text) {
    T value{};
    // The branch not taken is discarded at compile time, so a library without from_chars for
    // floating types never has to compile that call.
    if constexpr (std::is_floating_point_v<T> && !kFloatingFromChars) {
        // The same plain decimal form, read in the "C" locale: no sign or space in front, nothing
        // left after.
        std::istringstream in(text);
        // The global locale could expect a comma as the decimal sign; the classic one reads "1.5"
        // the same everywhere.
        in.imbue(std::locale::classic());
        // The stream would take a leading plus, so that is tested by hand. The cast is needed
        // because isspace is undefined for negative char values. After "5" peek meets the end,
        // while after "5x" it finds the x and the text is refused.
        if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
            !(in >> std::noskipws >> value) || in.peek() != std::char_traits<char>::eof())
            throw std::invalid_argument(flag + ": '" + text + "' is not a number");
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // ec covers a text with no number and one out of range; the end pointer catches what is
        // left over, as the "px" of "12px".
        if (ec != std::errc() || end != text.data() + text.size())
            throw std::invalid_argument(flag + ": '" + text + "' is not a number");
    }
    return value;
}

// Keeps empty parts, so n separators give n + 1 parts: "1920x" gives "1920" and "", and an empty
// text gives one empty part. The number parser then refuses the empty ones.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        auto pos = text.find(separator, start);
        // In the last round pos is npos, and the huge length that results is cut by substr to what
        // is left. A separator at the very end puts start at the text's size, which substr still
        // accepts.
        parts.push_back(text.substr(start, pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

// Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". The key may
// not be empty but the value may: "a=" passes here, and only the number parser behind --pref turns
// it down.
std::pair<std::string, std::string> keyValue(const std::string& flag, const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw std::invalid_argument(flag + ": '" + text + "' is not KEY=VALUE");
    return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

const char* CommandLine::usage() {
    // One form a line, as manual-page tools read them.
    return "Usage: pipit [--fullscreen] [--prefs FILE] [--screen WxH] [OPTION]...\n"
           "  or:  pipit --headless [--script FILE] [--trace FILE] [--seconds S] [--audio-out FILE.wav] [OPTION]...\n"
           "  or:  pipit --window-script FILE | --script FILE --window [OPTION]...\n"
           "  or:  pipit --screenshot FILE.png [--script FILE] [OPTION]...\n"
           "  or:  pipit --check-content | --list-sounds | --list-classes [--json] [--content DIR] [--assets DIR]\n"
           "  or:  pipit --bench-frames N [--bench-scenes A,B,...] [--bench-redraw] [--bench-taps OP,...] [OPTION]...\n"
           "  or:  pipit --help | --version\n";
}

// Written by hand, not derived from parse: a new option needs its line here, and the 8192 repeats
// kMaxScreenSide.
const char* CommandLine::help() {
    return "Pipit: a speaking learning app for young children.\n"
           "\n"
           "Run without options, it opens in a window. Close the window or press Ctrl+Q to quit;\n"
           "Esc leaves full screen and F11 enters or leaves it. Launched again on the same preferences,\n"
           "it brings the open window to the front.\n"
           "\n"
           "  --fullscreen            start in full screen\n"
           "  --prefs FILE            keep the preferences in FILE (default: $XDG_DATA_HOME/pipit/preferences.json\n"
           "                          in the window, a fresh file of its own for any other run);\n"
           "                          one copy of Pipit runs on a preference file at a time\n"
           "  --headless              run on a virtual clock without a window (with --script, or for --seconds S)\n"
           "  --script FILE           play the steps of FILE (one a line: start, wait, tap, swipe, load, quit, ...)\n"
           "  --window-script FILE    play them in the window, in real time (so does --script FILE --window)\n"
           "  --trace FILE            write what the app shows and says as JSON lines\n"
           "  --audio-out FILE.wav    record the sound into FILE.wav instead of playing it\n"
           "  --screenshot FILE.png   run the script headless, then draw the screen into FILE.png\n"
           "  --screen WxH            the screen's size in pixels, up to 8192 a side; --safe-area X,Y,W,H a notch\n"
           "  --pref KEY=INT, --pref-text KEY=TEXT   store a preference before starting\n"
           "  --seed N                the random seed, to repeat a run's draws (default: a fresh one each launch;\n"
           "                          --verbose prints it)\n"
           "  --now YYYY-MM-DDTHH:MM:SS   the local date and time to start at\n"
           "  --check-content         load every scene and print every problem (exit 1 if any)\n"
           "  --list-sounds           print the sounds each class plays, by bank\n"
           "  --list-classes          print every class a scene may name: its fields and their types, its\n"
           "                          operations and its sounds (the docs' classes.md); with --json, as JSON\n"
           "  --content DIR, --assets DIR            where the content is (default: beside the binary)\n"
           "  --bench-frames N [--bench-scenes A,B] [--bench-redraw]   time N frames of the window\n"
           "  --bench-taps OP,...     with --bench-frames: tap the buttons bound to OP, timing each sound\n"
           "  --verbose               print the log's [info] lines too\n"
           "  --help, --version       this text; the version\n"
           "\n"
           "Exit codes: 0 done (or the running window brought to the front), 1 a failed check or Pipit already\n"
           "running where no window could be asked, 2 bad usage, no display or a broken step.\n";
}

uint64_t CommandLine::freshSeed() {
    std::random_device entropy;  // getrandom(2) on Linux
    // Each draw gives 32 bits, so two make up the seed. The cast comes before the shift because
    // shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
}

// Reading starts at the first element, so the caller must leave the program's name out of args; it
// would be refused as an unknown option.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto& h = cl.harness;
    bool help = false, version = false, window = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and moves i onto it, so that the loop does not read it
        // as an option. Call it once per value expected, as a second call would take the next
        // argument. The flag reference stays bound to the option itself, so messages still name it
        // after i has moved. A single dash passes, which lets "-5" reach the number parser and its
        // range check.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            // "--prefs --seconds 5" is a forgotten value, not a file named "--seconds".
            if (args[i + 1].starts_with("--"))
                throw std::invalid_argument(flag + " needs a value, not the option '" + args[i + 1] + "'");
            return args[++i];
        };
        // Only noted here and turned into a mode after the loop; set at once, it would be replaced
        // by a later option such as --headless.
        if (flag == "--help" || flag == "-h") help = true;
        else if (flag == "--version") version = true;
        else if (flag == "--verbose") cl.verbose = true;
        else if (flag == "--headless") cl.mode = Mode::Headless;
        else if (flag == "--check-content") cl.mode = Mode::CheckContent;
        else if (flag == "--list-sounds") cl.mode = Mode::ListSounds;
        else if (flag == "--list-classes") cl.mode = Mode::ListClasses;
        else if (flag == "--json") cl.json = true;
        else if (flag == "--fullscreen") cl.fullscreen = true;
        else if (flag == "--bench-frames") cl.benchFrames = parseNumber<int>(flag, value());
        else if (flag == "--bench-scenes") cl.benchScenes = split(value(), ',');
        else if (flag == "--bench-redraw") cl.benchRedraw = true;
        else if (flag == "--bench-taps") cl.benchTaps = split(value(), ',');
        else if (flag == "--screenshot") { cl.mode = Mode::Screenshot; cl.screenshot = value(); }
        else if (flag == "--script") cl.script = value();
        else if (flag == "--window-script") { cl.script = value(); window = true; }
        else if (flag == "--window") window = true;
        else if (flag == "--trace") h.traceFile = value();
        else if (flag == "--prefs") h.prefsFile = value();
        else if (flag == "--content") h.contentDir = value();
        else if (flag == "--assets") h.assetsDir = value();
        else if (flag == "--audio-out") h.audioOut = value();
        else if (flag == "--now") {
            h.now = value();
            // Only an empty text is refused here; the form of the date is not checked at this
            // point.
            if (h.now.empty()) throw std::invalid_argument("--now needs a date and time, YYYY-MM-DDTHH:MM:SS");
        }
        else if (flag == "--seed") {
            h.seed = parseNumber<uint64_t>(flag, value());
            // A separate flag is needed because 0 is a valid seed and so cannot mean that none was
            // given.
            cl.seedGiven = true;
        }
        else if (flag == "--seconds") {
            cl.headlessSeconds = parseNumber<double>(flag, value());
            // The number parser accepts "nan" and "inf". NaN compares false with everything and
            // would slip through both range tests, hence the isfinite test.
            if (!std::isfinite(cl.headlessSeconds) || cl.headlessSeconds < 0 ||
                cl.headlessSeconds > platform::Harness::kMaxWaitSeconds)
                throw std::invalid_argument("--seconds must be from 0 to " +
                                            std::to_string(static_cast<int64_t>(platform::Harness::kMaxWaitSeconds)));
        } else if (flag == "--pref") {
            auto [key, text] = keyValue(flag, value());
            // The value must be a whole number that fits 32 bits: "level=3" is stored, "level=3.5"
            // throws. Pairs are appended in the order given, and a repeated key is not merged
            // here.
            h.prefInts.emplace_back(key, parseNumber<int32_t>(flag, text));
        } else if (flag == "--pref-text") {
            h.prefTexts.push_back(keyValue(flag, value()));
        } else if (flag == "--screen") {
            auto parts = split(value(), 'x');
            // The separator is a small x: "1920X1080" stays in one piece and "1x2x3" makes three,
            // and both are refused.
            if (parts.size() != 2) throw std::invalid_argument("--screen: expected WxH, such as 1920x1080");
            h.screenWidth = parseNumber<int>(flag, parts[0]);
            h.screenHeight = parseNumber<int>(flag, parts[1]);
            if (h.screenWidth <= 0 || h.screenHeight <= 0 || h.screenWidth > kMaxScreenSide || h.screenHeight > kMaxScreenSide)
                throw std::invalid_argument("--screen: each side must be from 1 to " + std::to_string(kMaxScreenSide) +
                                            " pixels");
            // Reached only once both sides have passed the range check.
            cl.screenGiven = true;
        } else if (flag == "--safe-area") {
            auto parts = split(value(), ',');
            if (parts.size() != 4) throw std::invalid_argument("--safe-area: expected X,Y,W,H in pixels");
            // Braces evaluate their parts from left to right, so with several bad numbers the
            // message quotes the first.
            const platform::Rect area{parseNumber<float>(flag, parts[0]), parseNumber<float>(flag, parts[1]),
                                      parseNumber<float>(flag, parts[2]), parseNumber<float>(flag, parts[3])};
            // As with --seconds, a NaN would pass the comparisons below, so it has to be caught
            // separately.
            const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                                std::isfinite(area.height);
            if (!finite || area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0)
                throw std::invalid_argument("--safe-area: X and Y must be 0 or more, W and H more than 0");
            // The area is not compared with the screen's size here, since --screen may still
            // follow.
            h.safeArea = area;
        } else {
            // Options are compared as whole words, so "--seed=5" ends here too, as does a bare
            // file name.
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    // Waits for the end of the loop, so that a --seed anywhere on the line counts and entropy is
    // drawn only when there is none.
    if (!cl.seedGiven) h.seed = freshSeed();
    // A script alone runs headless: "--script a" changes the mode, while "--script a --window" and
    // "--window-script a" keep the window.
    if (cl.mode == Mode::Window && !cl.script.empty() && !window) cl.mode = Mode::Headless;
    if (window && cl.mode != Mode::Window && cl.mode != Mode::Help && cl.mode != Mode::Version)
        throw std::invalid_argument("--window and --window-script run the app in its window; drop --headless, "
                                    "--check-content, --screenshot, --list-sounds or --list-classes");
    // Help and version requests are exempt, because the mode they lead to is set only below.
    if (cl.json && cl.mode != Mode::ListClasses && !help && !version)
        throw std::invalid_argument("--json goes with --list-classes");
    // Asked for anywhere on the line, they answer whatever else it says.
    if (version) cl.mode = Mode::Version;
    // Comes after the version so that help wins when both are asked for.
    if (help) cl.mode = Mode::Help;
    return cl;
}

}  // namespace pipit
