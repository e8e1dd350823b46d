/*
 * Reads a `key = value` config file line by line, keeping the last valid value of each known key.
 * Whatever cannot be used is skipped, so its field keeps its default.
 */
#include "backend/sdl/MixerPeriods.h"

#include <fstream>
#include <string>

namespace platform {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

MixerPeriods MixerPeriods::read(const std::filesystem::path& config) {
    MixerPeriods out;
    std::ifstream in(config);
    std::string line, section = "general";
    while (std::getline(in, line)) {
        // Without a '#', find() gives npos and substr() takes the whole line.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = trimmed(line.substr(1, line.find(']') - 1));
            continue;
        }
        const auto equals = line.find('=');
        if (section != "general" || equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        int number = 0;
        try {
            // stoi() takes leading digits and ignores what follows; text without a number, or one
            // too large for int, throws and the line is skipped.
            number = std::stoi(value);
        } catch (const std::exception&) {
            continue;
        }
        if (number <= 0) continue;
        if (key == "frequency") out.rate = number;
        else if (key == "period_size") out.periodFrames = number;
        else if (key == "periods") out.periods = number;
    }
    return out;
}

}  // namespace platform
