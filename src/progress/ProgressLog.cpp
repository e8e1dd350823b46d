// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/ProgressLog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "common/PrefKeys.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

namespace {

constexpr char kSeparator = ',';

// Empty pieces are dropped, so an empty text gives no items and ",A,,B" gives A and B.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin <= text.size()) {
        // When no separator is left, find returns npos and min turns it into the text's end. The
        // last piece is then taken, and begin moves past the size, which ends the loop.
        const size_t end = std::min(text.find(kSeparator, begin), text.size());
        if (end > begin) out.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

// Only the first character is read, so "apple" gives "A". The casts matter: isalpha and toupper
// are undefined for negative char values, which bytes outside ASCII can have.
std::string capital(std::string_view letter) {
    if (letter.empty() || !std::isalpha(static_cast<unsigned char>(letter[0]))) return {};
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))));
}

bool inBook(int number) { return number >= ProgressLog::kFirstNumber && number <= ProgressLog::kLastNumber; }

// The whole text must be one number: "7a", "+7" and an empty text are refused, and so is a value
// too large for int. "-3" does parse, and is left for inBook to drop.
std::optional<int> parseNumber(std::string_view digits) {
    int value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (ec != std::errc() || ptr != end || digits.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Compares whole items, so "1" is not mistaken for part of "12". The item must not contain the
// separator, or it would be split when read back; callers see to that.
void ProgressLog::add(platform::PreferenceStore& store, const std::string& key, const std::string& item) {
    std::string list = store.getString(key);
    const auto present = split(list);
    if (std::find(present.begin(), present.end(), item) != present.end()) return;
    store.setString(key, list.empty() ? item : list + kSeparator + item);
}

void ProgressLog::letterHeard(platform::PreferenceStore& store, std::string_view letter) {
    if (auto c = capital(letter); !c.empty()) add(store, prefs::kHeardLetters, c);
}

void ProgressLog::letterRight(platform::PreferenceStore& store, std::string_view letter) {
    if (auto c = capital(letter); !c.empty()) add(store, prefs::kRightLetters, c);
}

void ProgressLog::numberHeard(platform::PreferenceStore& store, int number) {
    if (inBook(number)) add(store, prefs::kHeardNumbers, std::to_string(number));
}

// Going through the int overload applies the range check and stores one spelling: "07" is kept as
// "7".
void ProgressLog::numberHeard(platform::PreferenceStore& store, std::string_view digits) {
    if (auto n = parseNumber(digits)) numberHeard(store, *n);
}

void ProgressLog::numberRight(platform::PreferenceStore& store, int number) {
    if (inBook(number)) add(store, prefs::kRightNumbers, std::to_string(number));
}

void ProgressLog::numberRight(platform::PreferenceStore& store, std::string_view digits) {
    if (auto n = parseNumber(digits)) numberRight(store, *n);
}

void ProgressLog::topicOpened(platform::PreferenceStore& store, const std::string& scene) {
    // A scene name with the separator in it could not be read back as one item.
    if (!scene.empty() && scene.find(kSeparator) == std::string::npos) add(store, prefs::kOpenedTopics, scene);
}

// Cards count from 0. The scene is part of the key here, not an item, so each topic has a list of
// its own.
void ProgressLog::cardSeen(platform::PreferenceStore& store, const std::string& scene, int card) {
    if (card >= 0 && !scene.empty()) add(store, prefs::kSeenCardsPrefix + scene, std::to_string(card));
}

// Repeats are dropped on reading as well, so a stored text that holds some still gives each item
// once, at its first place.
std::vector<std::string> ProgressLog::items(const platform::PreferenceStore& store, const char* key) {
    std::vector<std::string> out;
    for (auto& item : split(store.getString(key)))
        if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(std::move(item));
    return out;
}

std::vector<std::string> ProgressLog::letters(const platform::PreferenceStore& store, const char* key) {
    std::vector<std::string> out;
    for (const auto& item : split(store.getString(key))) {
        // Unlike letterHeard, reading accepts only single-character items, so a stored "xy" is
        // skipped instead of being read as X.
        const std::string c = item.size() == 1 ? capital(item) : std::string();
        if (!c.empty() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

std::vector<int> ProgressLog::numbers(const platform::PreferenceStore& store, const char* key) {
    std::vector<int> out;
    // Compared as numbers, not texts: "7,07,25,x" gives just 7, since 07 is a repeat, 25 is out of
    // range and x does not parse.
    for (const auto& item : split(store.getString(key))) {
        const auto n = parseNumber(item);
        if (n && inBook(*n) && std::find(out.begin(), out.end(), *n) == out.end()) out.push_back(*n);
    }
    return out;
}

// Counts through items, so a card listed twice counts once.
int ProgressLog::cardsSeen(const platform::PreferenceStore& store, const std::string& scene) {
    return static_cast<int>(items(store, (prefs::kSeenCardsPrefix + scene).c_str()).size());
}

// The card lists are found through the opened topics, so they must be emptied before the second
// loop empties that list too.
void ProgressLog::reset(platform::PreferenceStore& store) {
    // The store keeps every key it was given; an empty list reads as nothing met.
    for (const auto& topic : items(store, prefs::kOpenedTopics)) store.setString(prefs::kSeenCardsPrefix + topic, "");
    // The hasKey test keeps a reset from creating keys that were never written.
    for (const char* key : {prefs::kHeardLetters, prefs::kRightLetters, prefs::kTracedLetters, prefs::kHeardNumbers,
                            prefs::kRightNumbers, prefs::kTracedNumbers, prefs::kOpenedTopics})
        if (store.hasKey(key)) store.setString(key, "");
}

}  // namespace pipit
