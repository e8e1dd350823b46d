// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SoundUse.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// Collects one class's sound declarations through chained calls and writes them out as JSON.
// Families, intros, series and positions all pass their names on to name(), so names_ holds each
// required sound once, in the order first declared. Optional names are kept in a list of their
// own, and an overlap between the two is settled only in toJson.
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void requireName(const std::string& name, const char* what) {
    if (name.empty()) throw std::invalid_argument(std::string(what) + ": empty sound name");
}

}  // namespace

std::vector<std::string> SoundUse::numbered(const std::string& prefix, int first, int last) {
    // Equal bounds are fine and give one name; only a reversed range is refused, so a swapped pair
    // cannot silently declare nothing.
    if (first > last)
        throw std::invalid_argument("sound family '" + prefix + "': range " + std::to_string(first) + " to " +
                                    std::to_string(last) + " is empty");
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(prefix + std::to_string(n));
    return out;
}

SoundUse& SoundUse::name(const std::string& name) {
    requireName(name, "name");
    addOnce(names_, name);
    return *this;
}

SoundUse& SoundUse::family(const std::string& prefix, int first, int last) {
    for (const auto& n : numbered(prefix, first, last)) name(n);
    return *this;
}

SoundUse& SoundUse::intro(const std::string& name, double coverSeconds) {
    requireName(name, "intro");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(coverSeconds >= 0)) throw std::invalid_argument("intro '" + name + "': its cover time must be 0 or more");
    auto [it, added] = intros_.emplace(name, coverSeconds);
    if (!added) it->second = std::min(it->second, coverSeconds);  // the shorter cover must hold
    // The parameter hides the method of the same name, hence this->.
    return this->name(name);
}

SoundUse& SoundUse::series(const std::vector<std::string>& names, double secondsApart) {
    if (names.empty()) throw std::invalid_argument("series: no names");
    if (!(secondsApart > 0))
        throw std::invalid_argument("series from '" + names.front() + "': the time apart must be more than 0");
    for (const auto& n : names) name(n);
    // The series keeps its list as given, repeats and order included, while names_ drops the
    // repeats.
    series_.push_back({names, secondsApart});
    return *this;
}

SoundUse& SoundUse::position(int index, const std::string& name) {
    requireName(name, "position");
    if (index < 0) throw std::invalid_argument("position of '" + name + "': index " + std::to_string(index) + " is negative");
    // emplace leaves an existing entry alone, so the old name is still there to compare. Repeating
    // the same pair is harmless; a second name for the index throws before names_ is touched.
    auto [it, added] = positions_.emplace(index, name);
    if (!added && it->second != name)
        throw std::invalid_argument("position " + std::to_string(index) + ": declared as '" + it->second +
                                    "' and as '" + name + "'");
    return this->name(name);
}

SoundUse& SoundUse::minimumRecords(int count) {
    if (count < 0) throw std::invalid_argument("minimum record count " + std::to_string(count) + " is negative");
    // The largest demand wins whatever the order: 121 followed by 50 stays 121.
    minimumRecords_ = std::max(minimumRecords_, count);
    return *this;
}

SoundUse& SoundUse::optional(const std::string& name) {
    requireName(name, "optional");
    addOnce(optional_, name);
    return *this;
}

SoundUse& SoundUse::argumentOf(const std::string& operation) {
    if (operation.empty()) throw std::invalid_argument("argumentOf: empty operation name");
    addOnce(arguments_, operation);
    return *this;
}

nlohmann::json SoundUse::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    if (!names_.empty()) out["names"] = names_;
    std::vector<std::string> optional;
    // A name that is also required is left out of the optional list, whichever was declared first.
    for (const auto& n : optional_)
        if (std::find(names_.begin(), names_.end(), n) == names_.end()) optional.push_back(n);
    if (!optional.empty()) out["optional"] = optional;
    if (!intros_.empty()) out["intros"] = intros_;
    // A missing key starts as null and becomes an array at the first push_back, so without any
    // series no key appears.
    for (const auto& s : series_) out["series"].push_back({{"names", s.names}, {"secondsApart", s.secondsApart}});
    for (const auto& [index, n] : positions_) out["positions"].push_back({index, n});
    // A bank read at an index holds at least the record there.
    const int minimum = positions_.empty() ? minimumRecords_ : std::max(minimumRecords_, positions_.rbegin()->first + 1);
    // The map is sorted, so its last key is the highest index. A position at 120 with a declared
    // minimum of 50 gives 121; with neither declared the result is 0 and the key is left out.
    if (minimum > 0) out["minimumRecords"] = minimum;
    if (!arguments_.empty()) out["argumentOf"] = arguments_;
    return out;
}

}  // namespace platform
